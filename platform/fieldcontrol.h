#pragma once

#include "platform/controls.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// A control of a form that shows one field of a record, read and set as text, named by the
// member it is: a form's table of its fields can then stand once, each control beside the column
// it shows, and serve every instance of the form.
//
//     struct ThingField { const char *column; platform::FieldControl<frmThing> control; };
//     const QList<ThingField> fields{{"ThingName", &frmThing::txtName},
//                                    {"ThingKind", &frmThing::cboKind}};
//     const QStringList shown = platform::fieldTexts(form, fields);
//     platform::showFieldTexts(form, fields, {"Pump", "Spare"});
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

// A field of a record a form shows: the column it is stored in, the control that shows it, and
// the bits of the groups of fields one action of the form writes together (0 for none). A table
// that needs more of a field (flags, a second column) has a field type of its own with these.
template <class Form> struct BoundField
{
    const char *column;
    FieldControl<Form> control;
    quint32 group = 0;
};

// The position of the field of a column in a table of fields; -1 for none.
template <class Fields> qsizetype fieldIndex(const Fields &fields, const char *column)
{
    qsizetype i = 0;
    for (const auto &field : fields) {
        if (qstrcmp(field.column, column) == 0)
            return i;
        ++i;
    }
    return -1;
}

// The text each field of a table shows in the form, in the table's order. A field is anything
// with a `control` (a FieldControl of the form).
template <class Form, class Fields> QStringList fieldTexts(const Form &form, const Fields &fields)
{
    QStringList texts;
    for (const auto &field : fields)
        texts << field.control.text(form);
    return texts;
}

// Puts each text into its field's control, in the table's order.
template <class Form, class Fields>
void showFieldTexts(Form &form, const Fields &fields, const QStringList &texts)
{
    qsizetype i = 0;
    for (const auto &field : fields)
        field.control.setText(form, texts.value(i++));
}

// The `group` bits of each field of a table, in its order: what one action of the form writes
// together.
template <class Fields> QList<quint32> fieldGroups(const Fields &fields)
{
    QList<quint32> groups;
    for (const auto &field : fields)
        groups << field.group;
    return groups;
}

} // namespace platform
