#pragma once

#include "ui/views/field_panel.h"

#include <array>
#include <functional>

class QPushButton;

namespace pl {
class TCalculatorData;
struct TProjectionAssumptions;
struct TProjectionSettings;
} // namespace pl

namespace pl::ui {

struct TViewServices;

// The "Assumptions" panel of the Projection page: hold period, rent, cost and capital
// growth, selling costs and discount rate. A value left empty shows the default that
// applies in grey; typing writes it to the property's assumptions, emptying a field
// clears it, and "Defaults" clears them all. A value outside its range is not written.
class TProjectionAssumptionsView : public TFieldPanel {
public:
    // settings gives the assumptions in effect (the defaults filled in).
    TProjectionAssumptionsView(
        const TViewServices& services, std::function<const TProjectionSettings*()> settings, QWidget* parent = nullptr);

    void SetData(pl::TCalculatorData* property) { m_data = property; }
    // Shows the stored values, and the defaults in effect as placeholders.
    void ShowData();

private:
    void bindHoldYears(TFigureEdit& edit);
    // Changes the assumptions for a typed value (empty when the field was emptied);
    // false when the value is out of range.
    using TChange = std::function<bool(TProjectionAssumptions&, Currency value, bool empty)>;
    TFigureEdit::TWriterFactory writerFor(TFigureEdit& edit, TChange change);

    std::function<const TProjectionSettings*()> m_settings;
    pl::TCalculatorData* m_data = nullptr;
    TFigureEdit* editProjectionHoldYears;
    std::array<TFigureEdit*, 5> m_rates {};
    QPushButton* btnProjectionDefaults;
};

} // namespace pl::ui
