#include "ui/calculators/calendar_dialog.h"

#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/screen_fitting.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>

namespace pl::ui {

TFormCalendar::TFormCalendar(QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormCalendar", "Calendar", help::Calendar);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calDate"));
    m_calendar->setGridVisible(true);
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("lblDate"));
    m_chosen->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(m_chosen);
    layout->addLayout(okCancelRow(*this, true));
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &TFormCalendar::showChoice);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    SetDate(todayLocal());
    ScaleDialog(*this);
}

TDate TFormCalendar::Date() const
{
    const QDate chosen = m_calendar->selectedDate();
    TDate date = 0;
    if (!tryEncodeDate(chosen.year(), chosen.month(), chosen.day(), date))
        return todayLocal();
    return date;
}

void TFormCalendar::SetDate(TDate date)
{
    if (date == 0)
        return;
    const CivilDateTime day = decodeDateTime(date);
    const QDate chosen(day.year, day.month, day.day);
    if (chosen.isValid())
        m_calendar->setSelectedDate(chosen);
    showChoice();
}

bool TFormCalendar::Execute()
{
    return exec() == QDialog::Accepted;
}

void TFormCalendar::showChoice()
{
    m_chosen->setText(toQt(dateToText(Date())));
}

} // namespace pl::ui
