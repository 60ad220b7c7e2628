#pragma once

#include "platform/controls.h"

#include <QDate>
#include <QString>

#include <variant>

// A control of a form that shows one field of a record, read and set as text, named by the
// member it is: a form's table of its fields can then stand once, each control beside the column
// it shows, and serve every instance of the form.
//
//     struct ThingField { const char *column; platform::FieldControl<frmThing> control; };
//     const ThingField fields[] = {{"ThingName", &frmThing::txtName},
//                                  {"ThingKind", &frmThing::cboKind}};
//     for (const ThingField &field : fields)
//         texts << field.control.text(form);
//
// A label's caption, a text box's or a combo box's text; a date picker's date as "yyyy-MM-dd"
// ("" for none).
namespace platform {

template <class Form> class FieldControl
{
public:
    FieldControl(Label Form::*label) : member_(label) {}
    FieldControl(TextBox Form::*box) : member_(box) {}
    FieldControl(ComboBox Form::*combo) : member_(combo) {}
    FieldControl(DatePicker Form::*picker) : member_(picker) {}

    QString text(const Form &form) const
    {
        return std::visit(
            [&form](auto member) -> QString {
                const auto &control = form.*member;
                using Control = std::decay_t<decltype(control)>;
                if constexpr (std::is_same_v<Control, Label>)
                    return control.caption();
                else if constexpr (std::is_same_v<Control, DatePicker>)
                    return control.value().isValid() ? control.value().toString(Qt::ISODate)
                                                     : QString();
                else
                    return control.text();
            },
            member_);
    }

    void setText(Form &form, const QString &text) const
    {
        std::visit(
            [&form, &text](auto member) {
                auto &control = form.*member;
                using Control = std::decay_t<decltype(control)>;
                if constexpr (std::is_same_v<Control, Label>)
                    control.setCaption(text);
                else if constexpr (std::is_same_v<Control, DatePicker>)
                    control.setValue(QDate::fromString(text, Qt::ISODate));
                else
                    control.setText(text);
            },
            member_);
    }

private:
    std::variant<Label Form::*, TextBox Form::*, ComboBox Form::*, DatePicker Form::*> member_;
};

} // namespace platform
