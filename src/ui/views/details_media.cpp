/*
 * The Details page's picture strip and document list. Each one keeps a folder, lists that folder's
 * files, adds chosen files to it and deletes selected ones on the Delete key, then reloads from
 * disk after every change so the list matches the folder. SetFolder binds the folder and enables
 * the add button only when the folder is non-empty. Pictures are re-encoded into new JPEG files by
 * storePicture, while documents are copied unchanged with copyFileAtomic. Both lists open items
 * through openWithDesktop, and errors appear only when the services provide prompts.
 */
#include "ui/views/details_media.h"

#include "core/manage/property_files.h"
#include "core/platform/atomic_file.h"
#include "core/platform/file_sys.h"
#include "core/platform/user_prompts.h"
#include "core/store/document_file.h"
#include "qtcommon/file_chooser.h"
#include "qtcommon/qt_text.h"
#include "ui/views/view_services.h"

#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pl::ui {

namespace fs = std::filesystem;

namespace {

// The files chosen to add to a page of the Details (an attachment's open chooser, over
// the page's window, titled title with filter); none on a cancel.
std::vector<std::string> chooseFiles(QWidget& page, TFileChooser& files, const QString& title, const QString& filter)
{
    // The request goes to openSeveral unchanged, and each returned Qt string is converted in the
    // order returned.
    TFileRequest request;
    request.Caption = title;
    request.Filter = filter;
    request.Kind = QStringLiteral("attachment");
    request.Native = true;
    std::vector<std::string> chosen;
    for (const QString& file : files.openSeveral(page.window(), request))
        chosen.push_back(fromQt(file));
    return chosen;
}

// Title of every prompt shown from this file, and the strip's fixed pixel height that Reload
// derives its icon size from.
constexpr const char* kCaption = "Proplens";
constexpr int kThumbnailStrip = 64;

std::string pathText(const fs::path& path)
{
    return path.string();
}

TUserPrompts* promptsOf(const TViewServices& services)
{
    return services.Prompts;
}

// Without a prompts service the error text is dropped silently.
void report(const TViewServices& services, const std::string& text)
{
    if (TUserPrompts* prompts = promptsOf(services))
        prompts->inform(kCaption, text, TUserPrompts::Kind::Error);
}

// With no prompts service the answer counts as no, so deletes and replacements are skipped rather
// than done unasked.
bool ask(const TViewServices& services, const std::string& text)
{
    TUserPrompts* prompts = promptsOf(services);
    return prompts && prompts->confirm(kCaption, text, TUserPrompts::Kind::Question);
}

// The picture of file scaled to 640 pixels wide as a JPEG of quality 70, or why not.
std::string storePicture(const std::string& file, const fs::path& folder, std::string& why)
{
    QImageReader reader(toQt(file));
    // Applies orientation metadata such as EXIF before the size is measured, so a rotated photo is
    // scaled by its upright dimensions.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    // A null image yields height 0, so unreadable files and a non-positive height from
    // ScaledPictureHeight share one failure path.
    const int height = picture.isNull() ? 0 : ScaledPictureHeight(picture.width(), picture.height());
    if (height <= 0) {
        why = "The picture " + fs::path(file).filename().string() + " could not be read and was not added.";
        return {};
    }
    // RGB32 removes any alpha channel, which JPEG cannot store; the aspect ratio can be ignored
    // because the height was already derived from it.
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(kPictureWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // Encoding into memory first means nothing is written to the folder when conversion fails.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kPictureQuality);
    if (!writer.write(scaled)) {
        why = "The picture " + fs::path(file).filename().string() + " could not be converted.";
        return {};
    }
    std::error_code ec;
    // A failure here is ignored; a folder that still does not exist surfaces as the write error
    // below.
    fs::create_directories(folder, ec);
    // The target name comes from FreePictureName, given the folder and the current local time.
    const fs::path target = FreePictureName(folder, nowLocal());
    if (const Status written
        = writeFileAtomic(pathText(target), std::string_view(jpeg.constData(), static_cast<size_t>(jpeg.size())));
        !written) {
        why = written.error();
        return {};
    }
    return pathText(target);
}

std::vector<fs::path> filesOf(const fs::path& folder, const std::string& mask)
{
    TStringList names;
    // An empty folder lists nothing; the result is sorted by full path so the order stays stable
    // across reloads.
    if (!folder.empty())
        ListFiles(pathText(folder), mask, 0, true, names);
    std::vector<fs::path> files(names.begin(), names.end());
    std::sort(files.begin(), files.end());
    return files;
}

bool isDeleteKey(QEvent* event)
{
    // The cast is reached only after the type check confirms a key press.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
}

void openWithDesktop(const TViewServices& services, const fs::path& path, const std::string& shownName)
{
    // A non-empty refusal is shown and nothing opens; a missing OpenFile hook or a false result
    // gives the generic message naming shownName.
    if (const std::string refusal = DocumentRefusal(path); !refusal.empty())
        return report(services, refusal);
    if (!services.OpenFile || !services.OpenFile(pathText(path)))
        report(services, "Could not open the requested file " + shownName);
}

} // namespace

TDetailsPictures::TDetailsPictures(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , imgProperty(new QLabel(this))
    , PictureList1(new QListWidget(this))
    , sbPropertyImage(new QToolButton(this))
{
    setObjectName(QStringLiteral("DetailsPictures"));
    imgProperty->setObjectName(QStringLiteral("imgProperty"));
    PictureList1->setObjectName(QStringLiteral("PictureList1"));
    sbPropertyImage->setObjectName(QStringLiteral("sbPropertyImage"));
    imgProperty->setAlignment(Qt::AlignCenter);
    imgProperty->setMinimumSize(160, 120);
    imgProperty->setFrameShape(QFrame::StyledPanel);
    imgProperty->setText(QStringLiteral("No picture"));
    PictureList1->setViewMode(QListView::IconMode);
    PictureList1->setFlow(QListView::LeftToRight);
    PictureList1->setWrapping(false);
    PictureList1->setMovement(QListView::Static);
    PictureList1->setFixedHeight(kThumbnailStrip);
    PictureList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PictureList1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter routes Delete presses on the strip to deleteSelected via eventFilter.
    PictureList1->installEventFilter(this);
    // Hidden until Reload finds at least one picture.
    PictureList1->setVisible(false);
    sbPropertyImage->setText(QStringLiteral("Add &Picture"));
    sbPropertyImage->setToolTip(QStringLiteral("Photo of the property"));
    imgProperty->setToolTip(QStringLiteral("Photo of the property"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgProperty, 1);
    layout->addWidget(PictureList1);
    layout->addWidget(sbPropertyImage, 0, Qt::AlignLeft);
    connect(sbPropertyImage, &QToolButton::clicked, this, &TDetailsPictures::choose);
    connect(PictureList1, &QListWidget::currentRowChanged, this, &TDetailsPictures::showSelected);
    connect(PictureList1, &QListWidget::itemDoubleClicked, this, &TDetailsPictures::open);
}

void TDetailsPictures::SetFolder(const fs::path& folder)
{
    m_folder = folder;
    // The button is disabled without a folder; choose and AddPictures check the folder again
    // themselves.
    sbPropertyImage->setEnabled(!folder.empty());
    Reload();
}

void TDetailsPictures::Reload()
{
    // With the fixed height of 64, side is 62 and icons are 82 by 54 (62*4/3 truncated, and 62-8).
    const int side = PictureList1->height() - 2;
    PictureList1->setIconSize(QSize(side * 4 / 3, side - 8));
    PictureList1->clear();
    for (const fs::path& file : filesOf(m_folder, "*.jpg")) {
        QImageReader reader(toQt(pathText(file)));
        const QSize size = reader.size();
        // Setting the scaled size before read decodes straight to thumbnail size; an unreadable
        // file skips this and still gets an item with an empty icon.
        if (size.isValid())
            reader.setScaledSize(size.scaled(PictureList1->iconSize(), Qt::KeepAspectRatio));
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(reader.read())), QString(), PictureList1);
        // The full path kept here is what showSelected, open and deleteSelected read back.
        item->setData(Qt::UserRole, toQt(pathText(file)));
        item->setToolTip(toQt(file.filename().string()));
    }
    PictureList1->setVisible(PictureList1->count() > 0);
    // After clear there is no current row, so selecting row 0 fires currentRowChanged; the direct
    // call below covers the empty list, where no signal fires.
    if (PictureList1->count() > 0)
        PictureList1->setCurrentRow(0);
    showSelected();
}

void TDetailsPictures::showSelected()
{
    const QListWidgetItem* item = PictureList1->currentItem();
    if (!item) {
        imgProperty->setPixmap(QPixmap());
        imgProperty->setText(QStringLiteral("No picture"));
        return;
    }
    QImageReader reader(item->data(Qt::UserRole).toString());
    const QSize size = reader.size();
    // The preview fits the label's inside, capped at a square of kPictureWidth; before layout the
    // room can be empty and the picture is read at its natural size.
    const QSize room = imgProperty->contentsRect().size().boundedTo(QSize(kPictureWidth, kPictureWidth));
    if (size.isValid() && !room.isEmpty())
        reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
    imgProperty->setPixmap(QPixmap::fromImage(reader.read()));
}

void TDetailsPictures::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Re-reads the selected picture so it fits the new size.
    showSelected();
}

void TDetailsPictures::choose()
{
    // Without a folder or a file chooser, clicking does nothing.
    if (m_folder.empty() || !m_services.Files)
        return;
    AddPictures(chooseFiles(*this, *m_services.Files, QStringLiteral("Property Image"),
        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)")));
}

void TDetailsPictures::AddPictures(const std::vector<std::string>& files)
{
    if (m_folder.empty())
        return;
    for (const std::string& file : files) {
        std::string why;
        // Each failing file is reported on its own while the others are still stored; the list
        // reloads once at the end.
        if (storePicture(file, m_folder, why).empty())
            report(m_services, why);
    }
    Reload();
}

void TDetailsPictures::open(QListWidgetItem* item)
{
    const fs::path path(fromQt(item->data(Qt::UserRole).toString()));
    openWithDesktop(m_services, path, path.filename().string());
}

bool TDetailsPictures::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes Delete so the list never handles it itself.
    if (watched == PictureList1 && isDeleteKey(event)) {
        deleteSelected();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDetailsPictures::deleteSelected()
{
    const QListWidgetItem* item = PictureList1->currentItem();
    // Only the current item is deleted, and only after a yes.
    if (!item || !ask(m_services, "Do you want to delete the selected image?"))
        return;
    std::error_code ec;
    // A removal error is ignored; the reload then still shows the file.
    fs::remove(fs::path(fromQt(item->data(Qt::UserRole).toString())), ec);
    Reload();
}

TDetailsDocuments::TDetailsDocuments(const TViewServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , lvDocuments(new QListWidget(this))
    , sbAddDocument(new QToolButton(this))
{
    setObjectName(QStringLiteral("DetailsDocuments"));
    lvDocuments->setObjectName(QStringLiteral("lvDocuments"));
    lvDocuments->setAccessibleName(QStringLiteral("Documents"));
    sbAddDocument->setObjectName(QStringLiteral("sbAddDocument"));
    lvDocuments->setViewMode(QListView::ListMode);
    // Extended selection lets one Delete remove several documents.
    lvDocuments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDocuments->installEventFilter(this);
    lvDocuments->setToolTip(QStringLiteral("The property's documents: double-click one to open it"));
    sbAddDocument->setText(QStringLiteral("Add Documents"));
    sbAddDocument->setToolTip(QStringLiteral("Copies documents into the property's folder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvDocuments, 1);
    layout->addWidget(sbAddDocument, 0, Qt::AlignLeft);
    connect(sbAddDocument, &QToolButton::clicked, this, &TDetailsDocuments::choose);
    connect(lvDocuments, &QListWidget::itemDoubleClicked, this, &TDetailsDocuments::open);
}

void TDetailsDocuments::SetFolder(const fs::path& folder)
{
    m_folder = folder;
    sbAddDocument->setEnabled(!folder.empty());
    Reload();
}

void TDetailsDocuments::Reload()
{
    lvDocuments->clear();
    // Icons follow each file's type, labels come from TDocumentFile's display name, and the path
    // rides in UserRole.
    const QFileIconProvider icons;
    for (const fs::path& file : filesOf(m_folder, "*.*")) {
        const TDocumentFile document(pathText(file));
        auto* item = new QListWidgetItem(
            icons.icon(QFileInfo(toQt(document.Path()))), toQt(document.DisplayName()), lvDocuments);
        item->setData(Qt::UserRole, toQt(document.Path()));
    }
}

void TDetailsDocuments::choose()
{
    if (m_folder.empty() || !m_services.Files)
        return;
    AddDocuments(
        chooseFiles(*this, *m_services.Files, QStringLiteral("Open Documents"), QStringLiteral("All files (*)")));
}

void TDetailsDocuments::AddDocuments(const std::vector<std::string>& files)
{
    if (m_folder.empty())
        return;
    std::error_code ec;
    // The folder is created once, before copying; a failure shows up as copy errors.
    fs::create_directories(m_folder, ec);
    for (const std::string& file : files) {
        const fs::path source(file);
        const fs::path target = m_folder / source.filename();
        // A chosen file that is already this target is skipped without asking, since copying it
        // onto itself would serve no purpose.
        if (fs::exists(target, ec) && fs::equivalent(source, target, ec))
            continue;
        // Any other same-named file needs a yes; declining skips just that file.
        if (fs::exists(target, ec)
            && !ask(m_services,
                "A document named " + source.filename().string() + " is already there.\rDo you want to replace it?"))
            continue;
        // A failed copy is reported and the loop goes on with the next file.
        if (const Status copied = copyFileAtomic(pathText(source), pathText(target)); !copied)
            report(m_services, copied.error());
    }
    Reload();
}

void TDetailsDocuments::open(QListWidgetItem* item)
{
    // The shown name in an error is the list label, not the file name on disk.
    openWithDesktop(m_services, fs::path(fromQt(item->data(Qt::UserRole).toString())), fromQt(item->text()));
}

bool TDetailsDocuments::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvDocuments && isDeleteKey(event)) {
        deleteSelected();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDetailsDocuments::deleteSelected()
{
    // One confirmation covers every selected document; each removal error is ignored and the
    // reload shows what remains.
    const QList<QListWidgetItem*> chosen = lvDocuments->selectedItems();
    if (chosen.isEmpty() || !ask(m_services, "Do you want to delete the selected document?"))
        return;
    std::error_code ec;
    for (const QListWidgetItem* item : chosen)
        fs::remove(fs::path(fromQt(item->data(Qt::UserRole).toString())), ec);
    Reload();
}

} // namespace pl::ui
