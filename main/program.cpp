/*
 * Creates the application before any widget, then runs the event loop.
 */
#include "application.h"
#include "main.h"

int main(int argc, char* argv[])
{
    quadratic::TApplication application(argc, argv);
    quadratic::TForm1 Form1;
    Form1.show();
    return application.exec();
}
