#pragma once

#include <QWidget>

#include <filesystem>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace pl::ui {

struct TViewServices;

// The property's pictures: the chosen picture large, the thumbnails of every
// images/{ID}/*.jpg beside it (shown only when there is one), and a button adding
// pictures, each scaled to 640 pixels wide and stored as a JPEG of quality 70.
class TDetailsPictures : public QWidget {
public:
    TDetailsPictures(const TViewServices& services, QWidget* parent = nullptr);

    // The folder shown; empty shows nothing.
    void SetFolder(const std::filesystem::path& folder);
    // Adds the picture files, reporting those that cannot be read; then reloads.
    void AddPictures(const std::vector<std::string>& files);
    void Reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();
    void showSelected();
    void open(QListWidgetItem* item);
    void deleteSelected();

    const TViewServices& m_services;
    std::filesystem::path m_folder;
    QLabel* imgProperty;
    QListWidget* PictureList1;
    QToolButton* sbPropertyImage;
};

// The property's documents: every file of docs/{ID} with its desktop icon, a button
// copying files in (asking before replacing one of the same name), opening with the
// desktop (never a program) and deleting after a question.
class TDetailsDocuments : public QWidget {
public:
    TDetailsDocuments(const TViewServices& services, QWidget* parent = nullptr);

    void SetFolder(const std::filesystem::path& folder);
    void AddDocuments(const std::vector<std::string>& files);
    void Reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void open(QListWidgetItem* item);
    void deleteSelected();

    const TViewServices& m_services;
    std::filesystem::path m_folder;
    QListWidget* lvDocuments;
    QToolButton* sbAddDocument;
};

} // namespace pl::ui
