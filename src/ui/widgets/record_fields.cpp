#include "ui/widgets/record_fields.h"

#include "core/model/base_object.h"
#include "core/model/editor_text.h"
#include "qtcommon/qt_text.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace pl::ui {

TRecordFields::TRecordFields(std::function<TBaseObject*()> record, QObject* parent)
    : QObject(parent)
    , m_record(std::move(record))
{
}

void TRecordFields::AddLine(QLineEdit* edit, TGetter get, TSetter set)
{
    m_fields.push_back({ edit, nullptr, std::move(get), std::move(set) });
    edit->installEventFilter(this);
    const size_t index = m_fields.size() - 1;
    connect(edit, &QLineEdit::editingFinished, this, [this, index] { write(m_fields[index]); });
}

void TRecordFields::AddText(QPlainTextEdit* edit, TGetter get, TSetter set)
{
    m_fields.push_back({ nullptr, edit, std::move(get), std::move(set) });
    edit->setTabChangesFocus(true);
    edit->installEventFilter(this);
}

bool TRecordFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (const TField& field : m_fields) {
            if (field.Line != watched && field.Text != watched)
                continue;
            if (event->type() == QEvent::FocusIn)
                show(field);
            else if (field.Text)
                write(field);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRecordFields::Refresh()
{
    for (const TField& field : m_fields)
        show(field);
}

void TRecordFields::Commit()
{
    for (const TField& field : m_fields)
        write(field);
}

void TRecordFields::CommitPending(std::vector<TRefusedEdit>& /*refused: text is never refused*/)
{
    // Only what the user typed: a field showing an older text of the record must not
    // write it back over a newer one.
    for (const TField& field : m_fields)
        if (field.Line ? field.Line->isModified() : field.Text->document()->isModified())
            write(field);
}

void TRecordFields::show(const TField& field)
{
    if (!m_record() || !field.Get)
        return;
    if (field.Line)
        field.Line->setText(toQt(field.Get()));
    else if (field.Text && field.Text->toPlainText() != toQt(ToEditorText(field.Get())))
        field.Text->setPlainText(toQt(ToEditorText(field.Get())));
}

void TRecordFields::write(const TField& field)
{
    TBaseObject* record = m_record();
    if (!record)
        return;
    const std::string text
        = field.Line ? fromQt(field.Line->text()) : FromEditorText(fromQt(field.Text->toPlainText()), field.Get());
    if (field.Line)
        field.Line->setModified(false);
    else
        field.Text->document()->setModified(false);
    if (text == field.Get())
        return;
    TUpdateGuard guard(*record);
    field.Set(text);
}

} // namespace pl::ui
