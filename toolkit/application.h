#pragma once

// The application object and its error box: every exception that escapes an event handler is
// shown to the user in a modal critical message box, after which the program carries on. Qt's
// own texts (context menus, standard dialogs) are Russian, as the program's are.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <functional>

namespace quadratic {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Receives what the error box would show, instead of showing it.
    using ErrorBoxHook = std::function<void(const QString& caption, const QString& text)>;

    // Loads Qt's Russian translations whatever the user's locale; where they are not
    // installed, Qt's texts stay English. The threads Qt paints with end as the event loop does.
    TApplication(int& argc, char** argv);

    // The running application; the program and its tests always create a TApplication.
    static TApplication* instance();

    // The caption of the error box: the executable's file name without its directory, cut at
    // the first "." and lower-cased after the first character.
    // Examples:
    //   TitleFromExecutable("/usr/bin/Quadratic.Exe") -> "Quadratic"
    //   TitleFromExecutable("/opt/QUADRATIC")         -> "Quadratic"
    static QString TitleFromExecutable(const QString& executablePath);

    // The text of the error box: the message with a final "." unless it is empty or ends in
    // a character whose code is not above that of ".".
    // Examples:
    //   ErrorBoxText("Invalid floating point operation") -> "Invalid floating point operation."
    //   ErrorBoxText("Done.") -> "Done."     ErrorBoxText("Why?") -> "Why?."
    //   ErrorBoxText("(1)")   -> "(1)"       ErrorBoxText("")     -> ""
    static QString ErrorBoxText(const QString& message);

    // The message the error box shows for `error`. A runtime error (a file or a floating-point
    // error) shows its own message. Running out of memory shows "Out of memory", whatever the
    // library that ran out calls it. Anything else is a fault of the program whose message, if
    // it has one, is the library's name for it, so it shows "Внутренняя ошибка программы".
    // Examples:
    //   ErrorBoxMessage(std::runtime_error("Stream read error")) -> "Stream read error"
    //   ErrorBoxMessage(std::bad_alloc())                         -> "Out of memory"
    //   ErrorBoxMessage(std::length_error("vector::reserve"))     -> "Out of memory"
    //   ErrorBoxMessage(std::bad_cast())                          -> "Внутренняя ошибка программы"
    static QString ErrorBoxMessage(const std::exception& error);

    QString title() const;

    // Shows `error` in the modal error box (or hands it to the hook) and returns when the
    // user has confirmed it.
    void ShowException(const std::exception& error);

    // Tests answer the error box through this hook; an empty hook restores the real box.
    void setErrorBoxHook(ErrorBoxHook hook);

    // Runs an event handler of the program. Qt's own libraries are built without exception
    // support, so an exception must never unwind through Qt's frames: every handler is entered
    // through here, and what escapes it ends in the error box, as if the application's event
    // dispatch had caught it. The program then goes on in whatever state the handler reached.
    template <typename Handler> static void Dispatch(Handler&& handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception& error) {
            instance()->ShowException(error);
        }
    }

private:
    QTranslator m_qtTranslator;
    QString m_title;
    ErrorBoxHook m_errorBoxHook;
};

// A slot that runs `handler` of `receiver` through the application's dispatch, for connecting
// signals to the program's handlers: connect(button, &QPushButton::clicked, this,
// Dispatched(this, &TForm1::butStartClick)). The signal's arguments are passed on.
template <typename Receiver, typename... Arguments>
auto Dispatched(Receiver* receiver, void (Receiver::*handler)(Arguments...))
{
    return [receiver, handler](Arguments... arguments) {
        TApplication::Dispatch([&] { (receiver->*handler)(arguments...); });
    };
}

} // namespace quadratic
