// The updater. Checking and installing updates arrives with the update feature;
// until then it opens its window and does nothing else.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("PLUpdater");
    QDialog window;
    window.setObjectName("FormPLUpdaterMain");
    window.setWindowTitle("Proplens Updater");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Checking for updates is not available in this version.", &window));
    window.show();
    return QApplication::exec();
}
