#pragma once

#include "ui/widgets/pending_edits.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace pl {
class TBaseObject;
} // namespace pl

namespace pl::ui {

// Text fields bound to the fields of one record: entering a field shows the record's
// current value, leaving it writes a changed text inside one update bracket of the
// record (one notification). Multi-line fields show the record's CR LF breaks as
// plain line breaks and store them as CR LF again. Commit writes every field at once,
// for dialogs accepted while a field still has the focus.
class TRecordFields : public QObject, public TPendingEdit {
public:
    using TGetter = std::function<std::string()>;
    using TSetter = std::function<void(const std::string&)>;

    // record gives the record written, or none while nothing is bound.
    TRecordFields(std::function<TBaseObject*()> record, QObject* parent);

    void AddLine(QLineEdit* edit, TGetter get, TSetter set);
    void AddText(QPlainTextEdit* edit, TGetter get, TSetter set);

    // Rewrites every field from the record.
    void Refresh();
    // Writes every field whose text differs from the record.
    void Commit();
    void CommitPending(std::vector<TRefusedEdit>& refused) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TField {
        QLineEdit* Line = nullptr;
        QPlainTextEdit* Text = nullptr;
        TGetter Get;
        TSetter Set;
    };
    void show(const TField& field);
    void write(const TField& field);

    std::function<TBaseObject*()> m_record;
    std::vector<TField> m_fields;
};

} // namespace pl::ui
