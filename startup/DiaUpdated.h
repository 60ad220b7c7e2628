#pragma once

#include "platform/forms.h"

// The "Updated" flash: shown after a save or post that worked, it closes itself 300 ms after
// it was loaded. The caller goes on at once:
//
//     if (saved)
//         DiaUpdated::flash();
//
// A second flash within the 300 ms only brings the shown one to the front.
class DiaUpdated : public platform::Form
{
public:
    DiaUpdated();

    static void flash();

    platform::Label lblUpdated{this, {0, 120, 3405, 900}, "Updated"};
    platform::Image Image1{this, {1222, 1020, 960, 960}};
    platform::Timer Timer1{this, 300};

    void Timer1_Timer();
};
