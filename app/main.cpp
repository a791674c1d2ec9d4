// Radavadi: records of shooters and weapons for the managers of private shooting ranges.

#include "app/application.h"
#include "app/shell.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    PrepareApplication(application);
    RecoverInterruptedRestore();

    Shell shell;
    QObject::connect(&shell, &Shell::quitRequested, &application, &QCoreApplication::quit);
    shell.start();
    return Application::exec();
}
