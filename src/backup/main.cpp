// The backup utility. Its archive and restore work arrives with the backup feature;
// until then it opens its window and does nothing else.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Proplens Backup Utility");
    QDialog window;
    window.setObjectName("FormPLBackupMain");
    window.setWindowTitle("Proplens Backup");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Backup and restore are not available in this version.", &window));
    window.show();
    return QApplication::exec();
}
