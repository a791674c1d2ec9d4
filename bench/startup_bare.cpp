// The yardstick for the program's start-up: a bare Qt window with one password field, started
// and timed the same way (by bench_startup).

#include "bench/firstexpose.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->setEchoMode(QLineEdit::Password);
    (new QVBoxLayout(&window))->addWidget(field);
    const FirstExpose watch(window);
    window.show();
    return QApplication::exec();
}
