#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace pl::ui {

// The help pages live in the program folder's "help" folder; context N is the anchor
// "context-N" of its index page.

// The help contexts of the windows, pages and commands of the three programs. Every
// one has its section in the help page (a test holds the two together).
namespace help {
inline constexpr int Contents = 10;
inline constexpr int FirstStart = 12;
inline constexpr int Saving = 14;
inline constexpr int ShippedTables = 16;
inline constexpr int Calculators = 18;
inline constexpr int Keypad = 19;
inline constexpr int MainWindow = 40;
inline constexpr int Preferences = 50;
inline constexpr int ExchangeRates = 55;
inline constexpr int PropertyDefaults = 60;
inline constexpr int GlobalSettings = 70;
inline constexpr int Home = 80;
inline constexpr int PortfolioOptions = 87;
inline constexpr int Workspace = 90;
inline constexpr int Details = 100;
inline constexpr int Contacts = 105;
inline constexpr int Calendar = 107;
inline constexpr int Budget = 110;
inline constexpr int LoanSchedule = 115;
inline constexpr int Actual = 120;
inline constexpr int Journal = 125;
inline constexpr int History = 130;
inline constexpr int HistorySelection = 131;
inline constexpr int HistoryPerformance = 132;
inline constexpr int HistoryPrint = 133;
inline constexpr int Projection = 140;
inline constexpr int Reports = 150;
inline constexpr int ReportYears = 151;
inline constexpr int ReportPreview = 155;
inline constexpr int TablesDialog = 160;
inline constexpr int TablesEditor = 170;
inline constexpr int TableItemEditor = 180;
inline constexpr int TaxBenefit = 185;
inline constexpr int LoanRepayments = 190;
inline constexpr int WeeklyRent = 200;
inline constexpr int Percentage = 210;
inline constexpr int ElevenSecond = 220;
inline constexpr int Yield = 230;
inline constexpr int RollOver = 240;
inline constexpr int Wizard = 250;
inline constexpr int Backup = 260;
inline constexpr int Updates = 270;
inline constexpr int NewProperty = 280;
inline constexpr int PropertyPackages = 290;
inline constexpr int DeleteProperty = 300;
inline constexpr int RenameProperty = 310;
inline constexpr int CopyMoveProperty = 320;
inline constexpr int CalculateAllRepayments = 330;
inline constexpr int DefaultsCommand = 340;
inline constexpr int GlobalSettingsCommand = 350;
inline constexpr int PortfolioCommands = 360;
inline constexpr int TaxTime = 370;
inline constexpr int DepreciationSchedule = 380;
} // namespace help

// Every context of the namespace above, in order.
const std::vector<int>& HelpContexts();

// Where the help pages are; set once at start-up.
void SetHelpFolder(const std::string& appFolder);
// The address that shows help context N (empty before SetHelpFolder).
QString HelpContextUrl(int context);
// Opens help context N in the user's browser. Contexts below 0 open nothing.
void ShowHelpContext(int context);
// Replaces the browser with `opener` (tests record what F1 opened); an empty function
// brings the browser back.
void SetHelpOpener(std::function<void(int)> opener);

// The help context for a widget: its own "helpContext" property, else its invokable
// `HelpContext()`, else those of the widgets and windows around it; -1 for none.
int HelpContextAt(const QWidget* widget);
// F1 anywhere in the application opens the help of the focused widget's page or
// window, and in an open menu the help of the highlighted command (the action's
// "helpContext" property), else of the window behind the menu.
void InstallHelpKey();

} // namespace pl::ui
