#include "qtcommon/help_viewer.h"

#include "qtcommon/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QUrl>
#include <QWidget>

namespace pl::ui {

namespace {

QString& helpIndex()
{
    static QString index;
    return index;
}

std::function<void(int)>& helpOpener()
{
    static std::function<void(int)> opener;
    return opener;
}

int contextOf(const QObject& object)
{
    if (const QVariant context = object.property("helpContext"); context.isValid())
        return context.toInt();
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfMethod("HelpContext()");
    if (index < 0)
        return -1;
    int context = -1;
    const QMetaMethod method = meta->method(index);
    if (method.returnType() != QMetaType::Int
        || !method.invoke(const_cast<QObject*>(&object), Qt::DirectConnection, Q_RETURN_ARG(int, context)))
        return -1;
    return context;
}

// Catches F1 before any widget sees it, wherever the focus is.
class THelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The key goes to the focused widget (or a pop-up menu): its page or window decides.
        int context = -1;
        if (const auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction())
            context = contextOf(*menu->activeAction());
        if (context < 0) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            context = HelpContextAt(widget ? widget : QApplication::focusWidget());
        }
        if (context < 0)
            return false;
        ShowHelpContext(context);
        return true;
    }
};

} // namespace

const std::vector<int>& HelpContexts()
{
    using namespace help;
    static const std::vector<int> contexts { Contents, FirstStart, Saving, ShippedTables, Calculators, Keypad,
        MainWindow, Preferences, ExchangeRates, PropertyDefaults, GlobalSettings, Home, PortfolioOptions, Workspace,
        Details, Contacts, Calendar, Budget, LoanSchedule, Actual, Journal, History, HistorySelection,
        HistoryPerformance, HistoryPrint, Projection, Reports, ReportYears, ReportPreview, TablesDialog, TablesEditor,
        TableItemEditor, TaxBenefit, LoanRepayments, WeeklyRent, Percentage, ElevenSecond, Yield, RollOver, Wizard,
        Backup, Updates, NewProperty, PropertyPackages, DeleteProperty, RenameProperty, CopyMoveProperty,
        CalculateAllRepayments, DefaultsCommand, GlobalSettingsCommand, PortfolioCommands, TaxTime,
        DepreciationSchedule };
    return contexts;
}

void SetHelpFolder(const std::string& appFolder)
{
    helpIndex() = QDir(toQt(appFolder)).filePath(QStringLiteral("help/index.html"));
}

QString HelpContextUrl(int context)
{
    if (helpIndex().isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(helpIndex());
    url.setFragment(QStringLiteral("context-%1").arg(context));
    return url.toString();
}

void ShowHelpContext(int context)
{
    if (context < 0)
        return;
    if (helpOpener()) {
        helpOpener()(context);
        return;
    }
    if (helpIndex().isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(HelpContextUrl(context)));
}

void SetHelpOpener(std::function<void(int)> opener)
{
    helpOpener() = std::move(opener);
}

int HelpContextAt(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const int context = contextOf(*widget); context >= 0)
            return context;
    }
    return -1;
}

void InstallHelpKey()
{
    static THelpKey* key = nullptr;
    if (key || !qApp)
        return;
    key = new THelpKey(qApp);
    qApp->installEventFilter(key);
}

} // namespace pl::ui
