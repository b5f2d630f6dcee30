// The least that a Qt program with a window can be: the baseline for starting Ryv.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(360, 560);
    window.show();
    return QApplication::exec();
}
