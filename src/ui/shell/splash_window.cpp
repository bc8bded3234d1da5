#include "ui/shell/splash_window.h"

#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace {

QPointer<TFormSplash>& current()
{
    static QPointer<TFormSplash> splash;
    return splash;
}

QPixmap splashPicture()
{
    QPixmap picture(420, 150);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    sky.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
    painter.fillRect(picture.rect(), sky);
    // A row of house outlines along the bottom.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    for (int x = 20; x < 400; x += 70) {
        painter.drawRect(x, 105, 44, 35);
        painter.drawLine(x - 4, 107, x + 22, 85);
        painter.drawLine(x + 22, 85, x + 48, 107);
    }
    QFont font = painter.font();
    font.setPointSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 10, 420, 70), Qt::AlignCenter, QStringLiteral("Proplens"));
    return picture;
}

const char* const kCredits = "Proplens - budgets, actuals and performance of residential property.\n\n"
                             "Built with Qt, pugixml, zlib, libmspack, libxlsxwriter, libzip and libsodium.\n"
                             "Thanks to their authors and contributors.\n\n"
                             "Click to close.";

} // namespace

TFormSplash* TFormSplash::Current()
{
    return current().data();
}

TFormSplash* TFormSplash::ShowSplash(Mode mode, QWidget* centreOn, const std::string& dataFolder)
{
    if (current())
        return current().data();
    auto* splash = new TFormSplash(mode, centreOn, dataFolder);
    current() = splash;
    splash->show();
    splash->raise();
    return splash;
}

TFormSplash::TFormSplash(Mode mode, QWidget* centreOn, const std::string& dataFolder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_mode(mode)
    , m_loadingLines { QStringLiteral("Loading") }
{
    setObjectName(QStringLiteral("FormSplash"));
    // Without a title of its own the window would carry the program's name, and a tool
    // that waits for the main window by its title would take the splash for it.
    setWindowTitle(mode == Mode::Credits ? QStringLiteral("About Proplens") : QStringLiteral("Proplens (loading)"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("TFormSplash { background: white; border: 1px solid #1f4e79; }"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    m_picture = new QLabel(this);
    m_picture->setPixmap(splashPicture());
    m_version = new QLabel(VersionText(), this);
    m_version->setAlignment(Qt::AlignCenter);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setMinimumHeight(90);
    layout->addWidget(m_picture);
    layout->addWidget(m_version);
    // The data folder goes before the credits' closing line.
    if (mode == Mode::Credits && !dataFolder.empty()) {
        // A break may follow each "/", so that a long path wraps instead of being cut.
        QString shown = toQt(dataFolder);
        shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
        m_dataFolder = new QLabel(QStringLiteral("Your data folder:\n") + shown, this);
        m_dataFolder->setAccessibleName(QStringLiteral("Your data folder ") + toQt(dataFolder));
        m_dataFolder->setObjectName(QStringLiteral("lblDataFolder"));
        m_dataFolder->setAlignment(Qt::AlignCenter);
        m_dataFolder->setWordWrap(true);
        layout->addWidget(m_dataFolder);
    }
    layout->addWidget(m_text, 1);
    showText();
    adjustSize();
    setFixedWidth(422);

    const QRect area = centreOn && centreOn->isVisible()
        ? centreOn->frameGeometry()
        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768));
    move(area.center() - rect().center());

    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(500);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

QString TFormSplash::VersionText() const
{
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

QString TFormSplash::LoadingText() const
{
    return m_loadingLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TFormSplash::showText()
{
    m_text->setText(m_mode == Mode::Credits ? QString::fromUtf8(kCredits) : LoadingText());
}

void TFormSplash::AddLoadingTitle(const std::string& title)
{
    AddLoadingTitles({ title });
}

void TFormSplash::AddLoadingTitles(const std::vector<std::string>& titles)
{
    // The window shows a few lines: the text keeps only those, so that a portfolio of
    // a thousand properties does not lay out a thousand lines for each title.
    constexpr qsizetype kShownLines = 6;
    const size_t kept = std::min(titles.size(), static_cast<size_t>(kShownLines));
    for (size_t index = titles.size() - kept; index < titles.size(); ++index)
        m_loadingLines.prepend(toQt(titles[index]));
    if (m_loadingLines.size() > kShownLines)
        m_loadingLines.resize(kShownLines);
    showText();
    // Let the new titles paint while the start-up goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormSplash::StartCloseTimer()
{
    m_closeTimer.start(500);
}

void TFormSplash::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!m_closeTimer.isActive())
        m_closeTimer.start(1);
    else
        m_closeTimer.setInterval(1);
}

} // namespace pl::ui
