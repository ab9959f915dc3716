/*
 * Creates the application, shows the window and runs the event loop.
 */
#include "application.h"
#include "form1.h"

int main(int argc, char *argv[])
{
    const auto app = createApplication(argc, argv);
    Form1 form;
    form.show();
    return app->exec();
}
