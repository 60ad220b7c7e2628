#include "tests/support/formfixtures.h"

#include "platform/program.h"

EndProgramTrap::EndProgramTrap()
{
    platform::setEndProgramHandler([this] {
        ++count_;
        throw ProgramEnded{};
    });
}

EndProgramTrap::~EndProgramTrap()
{
    platform::setEndProgramHandler({});
}

ModalShowRecorder::ModalShowRecorder(std::function<void(platform::Form &)> action)
{
    platform::setModalShowHandler([this, action](platform::Form &form) {
        shown_.append(&form);
        if (action)
            action(form);
    });
}

ModalShowRecorder::~ModalShowRecorder()
{
    platform::setModalShowHandler({});
}
