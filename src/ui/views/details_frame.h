#pragma once

#include <QWidget>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace pl {
class TAddress;
class TCalculatorData;
class TCompany;
} // namespace pl

namespace pl::ui {

class TDetailsDocuments;
class TDetailsPictures;
class TRecordFields;
struct TViewServices;

// The Details page of a property: its type, key dates, address, purchasing entity,
// tenant, the six companies of the purchase, notes, pictures and documents. User
// texts show as plain text.
class TDemographicsFrame : public QWidget {
public:
    TDemographicsFrame(const TViewServices& services, QWidget* parent = nullptr);
    ~TDemographicsFrame() override;

    // Binds the property (none shows nothing) and loads its pictures and documents;
    // a pending entity edit goes to the previous property first.
    void SetData(TCalculatorData* property);
    // Shows the property's fields again (not its pictures and documents).
    void ShowData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TDateRow;
    struct TCompanyRow;

    QWidget* buildTypeAndDates();
    QWidget* buildAddress();
    QWidget* buildContacts();
    QWidget* buildMedia();
    void typeClicked();
    void chooseDate(size_t row);
    void askDeleteDate(size_t row);
    void editAddress();
    void editTenant();
    void editCompany(size_t row);
    void lookUp(const TAddress& address, bool statistics);

    const TViewServices& m_services;
    TCalculatorData* m_data = nullptr;
    bool m_showing = false;
    QRadioButton* rbPropertyTypeEvaluating;
    QRadioButton* rbPropertyTypeOwn;
    QRadioButton* rbPropertyTypeSold;
    std::array<QLineEdit*, 6> m_dates {};
    QLineEdit* editPurchasingEntity;
    QPlainTextEdit* rePropertyDetailsAddress;
    QPlainTextEdit* reTenantDetails;
    std::array<QPlainTextEdit*, 6> m_companies {};
    QPlainTextEdit* rePropertyDetailsNotes;
    TDetailsPictures* m_pictures;
    TDetailsDocuments* m_documents;
    TRecordFields* m_entity;
};

} // namespace pl::ui
