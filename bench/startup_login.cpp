// The program's own start-up, as main() does it, up to the login window on screen (timed by
// bench_startup).

#include "app/application.h"
#include "app/frmpassword.h"
#include "app/shell.h"
#include "app/startup.h"
#include "bench/firstexpose.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    PrepareApplication(application);

    Shell shell;
    QObject::connect(&shell, &Shell::quitRequested, &application, &QCoreApplication::quit);
    const FirstExpose watch(shell.login());
    shell.start();
    return Application::exec();
}
