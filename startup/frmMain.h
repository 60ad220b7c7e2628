#pragma once

#include "platform/forms.h"

// The splash window. A second after it is loaded its timer runs the start-up step, once:
// read the connection file, check the database it names, load the setup window, show the
// work-order window with the newest document, and close the splash. Each failure shows its
// message and the setup window instead.
class frmMain : public platform::Form
{
public:
    frmMain();

    platform::Label lblProgram{this, {120, 1680, 3240, 495}, QStringLiteral("Quillmere  4.0")};
    platform::Label lblLoading{this, {120, 2400, 3240, 315}, QStringLiteral("Loading ...")};
    platform::Frame Picture1{this, {3480, 0, 6750, 5535}};
    platform::Image Image1{&Picture1, {135, 382, 6480, 4770}};
    platform::Timer Timer1{this, 1000};

    void Timer1_Timer();

protected:
    void Form_Load() override;

private:
    void startUp();
    bool started_ = false;
};
