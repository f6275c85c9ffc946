/*
 * Tests the toolkit's widgets and its application object with shown windows, simulated input and
 * environment variables. The methods ending in _data fill a table, and Qt Test then runs the
 * method of the same name once per row, reading the columns with QFETCH. The error box is tested
 * in layers: first the static functions that build its texts, then a throwing handler connected
 * through Dispatched with a hook in place of the box, and last the real QMessageBox. The hook and
 * the locale variables belong to the whole process, so cleanup resets them between runs. The main
 * function creates the TApplication first, because the widgets and the error path depend on it.
 */
#include "application.h"
#include "client_area.h"
#include "memo.h"
#include "regional_settings.h"
#include "static_text.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <vector>

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TClientArea;
using quadratic::TMemo;
using quadratic::TStaticText;

using Thrower = void (*)();
// Makes the function pointer type known to Qt's meta-type system, through which addColumn and
// QFETCH store and check a column.
Q_DECLARE_METATYPE(Thrower)

class WidgetsTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name after every test function and after every single data row,
    // also when the row has failed.
    void cleanup();

    void staticTextFitsItsCaption_data();
    void staticTextFitsItsCaption();
    void staticTextPaintsItsOwnBackground();
    void staticTextIsReadByItsText();

    void memoClicksWithLeftButtonInside_data();
    void memoClicksWithLeftButtonInside();
    void memoTabMovesFocusOut_data();
    void memoTabMovesFocusOut();

    void clientAreaLeavesPaintingAndResizingToItsOwner();

    void errorBoxTextEndsWithFullStop_data();
    void errorBoxTextEndsWithFullStop();
    void errorBoxCaptionIsExecutableName_data();
    void errorBoxCaptionIsExecutableName();
    void keepsTheHeaderExamplesTrue();
    void handlerErrorReachesErrorBox();
    void errorBoxShowsNoTypeName_data();
    void errorBoxShowsNoTypeName();
    void errorBoxIsModalCriticalWithOneButton();

    void decimalSeparatorFollowsLocaleVariables_data();
    void decimalSeparatorFollowsLocaleVariables();
};

void WidgetsTests::cleanup()
{
    // The hooks set by the tests capture local variables by reference, so a hook left in place
    // would write to destroyed objects at the next error. Dropping it also brings back the real
    // box, which errorBoxIsModalCriticalWithOneButton needs.
    TApplication::instance()->setErrorBoxHook({});
    // LC_ALL outranks the other two variables, so later tests run under one known locale. These
    // are fixed values, not the ones the process started with.
    qputenv("LC_ALL", "en_US.UTF-8");
    qunsetenv("LC_NUMERIC");
    qunsetenv("LANG");
}

void WidgetsTests::staticTextFitsItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("root") << u"x1=8.14"_s;
    QTest::newRow("remark") << u"Полное квадратное уравнение"_s;
    // At 24 pixels this caption needs far more than the parent's 200 pixels, so the row shows that
    // the line neither wraps nor is held to its parent's width.
    QTest::newRow("wider than its parent, on one line")
        << u"Неполное квадратное уравнение, Неполное квадратное уравнение"_s;
}

void WidgetsTests::staticTextFitsItsCaption()
{
    QFETCH(QString, caption);
    QWidget parent;
    parent.resize(200, 100);
    auto* line = new TStaticText(&parent);
    line->move(8, 72);
    QFont font = line->font();
    font.setPixelSize(24);
    line->setFont(font);
    // Without a caption the line shrinks to 4 by 4 pixels, and setting the font does not move it.
    QCOMPARE(line->geometry(), QRect(8, 72, 4, 4));

    line->setCaption(caption);
    const QFontMetrics metrics(font);
    QCOMPARE(line->pos(), QPoint(8, 72));
    // The exact size depends on the fonts of the machine, so the checks set bounds: at least the
    // text's own width and height, but less than two line spacings, which a wrapped caption would
    // reach.
    QVERIFY(line->width() >= metrics.horizontalAdvance(caption));
    QVERIFY(line->height() >= metrics.height());
    QVERIFY(line->height() < 2 * metrics.lineSpacing());

    // A larger font grows the line with it.
    const QSize before = line->size();
    font.setPixelSize(48);
    line->setFont(font);
    QVERIFY(line->width() > before.width() && line->height() > before.height());

    line->setCaption({});
    QCOMPARE(line->geometry(), QRect(8, 72, 4, 4));
}

void WidgetsTests::staticTextPaintsItsOwnBackground()
{
    QWidget parent;
    parent.resize(60, 40);
    QPalette red = parent.palette();
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    parent.setAutoFillBackground(true);
    auto* line = new TStaticText(&parent);
    line->move(10, 10);
    QPalette own = line->palette();
    // A child takes over its parent's palette, here with red as the window colour. Only a colour
    // of its own lets the pixels below tell the two widgets apart.
    own.setColor(QPalette::Window, Qt::lightGray);
    line->setPalette(own);

    const QImage image = parent.grab().toImage();
    // The line has no caption, so it covers 4 by 4 pixels from (10, 10), that is 10 to 13 each
    // way. Pixel (13, 13) is its last one, and (14, 14) already belongs to the red parent.
    QCOMPARE(image.pixelColor(11, 11), QColor(Qt::lightGray));
    QCOMPARE(image.pixelColor(13, 13), QColor(Qt::lightGray));
    QCOMPARE(image.pixelColor(14, 14), QColor(Qt::red));
}

void WidgetsTests::staticTextIsReadByItsText()
{
    TStaticText line;
    line.setCaption(u"Нет корней"_s);
    // With this property empty, the name read below can only come from the caption.
    QVERIFY(line.accessibleName().isEmpty());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&line);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), u"Нет корней"_s);
}

void WidgetsTests::memoClicksWithLeftButtonInside_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    // A row's values must have exactly the type of their column, so the enum value is turned into
    // an int first.
    const int left = Qt::LeftButton;
    // The points are in window coordinates. The memo covers x from 10 to 189 and y from 10 to 99,
    // so (10, 10) is its frame, (60, 40) its text area, and (60, 140) lies below it but still
    // inside the window.
    QTest::newRow("on the text") << QPoint(60, 40) << QPoint(60, 40) << left << 1;
    QTest::newRow("on the frame") << QPoint(10, 10) << QPoint(10, 10) << left << 1;
    QTest::newRow("from the frame onto the text") << QPoint(10, 10) << QPoint(60, 40) << left << 1;
    QTest::newRow("released outside") << QPoint(60, 40) << QPoint(60, 140) << left << 0;
    QTest::newRow("right button") << QPoint(60, 40) << QPoint(60, 40) << int(Qt::RightButton) << 0;
}

void WidgetsTests::memoClicksWithLeftButtonInside()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(200, 200);
    auto* memo = new TMemo(u"Справка\nвторая строка"_s, &window);
    memo->setGeometry(10, 10, 180, 90);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The rows mean what their names say only if the first point hits the memo itself and the
    // second its viewport, so the layout is checked before any click.
    QCOMPARE(window.childAt(10, 10), memo);
    QCOMPARE(window.childAt(60, 40), memo->viewport());

    QSignalSpy clicked(memo, &TMemo::clicked);
    // The events go to the window rather than to the memo, so Qt's own routing decides whether the
    // frame or the viewport receives them.
    QTest::mousePress(window.windowHandle(), Qt::MouseButton(button), {}, press);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(window.windowHandle(), Qt::MouseButton(button), {}, release);
    QCOMPARE(clicked.count(), clicks);
    // The right button brings up the context menu, perhaps only after some events have run, hence
    // the wait. An open popup takes over mouse and keyboard input, so it is closed before the next
    // row.
    if (button == Qt::RightButton)
        QTRY_VERIFY(QApplication::activePopupWidget());
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

void WidgetsTests::memoTabMovesFocusOut_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << u"after"_s;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << u"before"_s;
    // Qt normally reports Shift+Tab as Key_Backtab. This row covers the plain Tab key arriving
    // with the Shift modifier, which must move backwards too.
    QTest::newRow("Shift with Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << u"before"_s;
}

void WidgetsTests::memoTabMovesFocusOut()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The order of adding gives the focus order: before, memo, after. The layout also hands the
    // widgets to the window, which destroys them.
    layout->addWidget(new QLineEdit);
    auto* memo = new TMemo(u"Справка"_s);
    layout->addWidget(memo);
    layout->addWidget(new QLineEdit);
    window.layout()->itemAt(0)->widget()->setObjectName(u"before"_s);
    window.layout()->itemAt(2)->widget()->setObjectName(u"after"_s);
    window.show();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    // Typing has to append to the text, so that the last comparison can expect "!" and the line
    // break at the end.
    memo->moveCursor(QTextCursor::End);

    QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    // Unchanged text shows that the key was used up by the focus move and inserted no tab
    // character.
    QCOMPARE(memo->toPlainText(), u"Справка"_s);

    // Everything else still edits the text.
    memo->setFocus();
    QTest::keyClick(window.windowHandle(), '!');
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), u"Справка!\n"_s);
}

void WidgetsTests::clientAreaLeavesPaintingAndResizingToItsOwner()
{
    TClientArea area;
    area.resize(40, 30);
    QList<QRegion> painted;
    // A painter can be opened on a widget only while that widget is being painted, so the red fill
    // shows up only if the signal is emitted from within the paint event.
    QObject::connect(&area, &TClientArea::paint, &area, [&](const QRegion& region) {
        painted << region;
        QPainter(&area).fillRect(region.boundingRect(), Qt::red);
    });
    QSignalSpy resized(&area, &TClientArea::resized);

    const QImage image = area.grab().toImage();
    // One grab must give exactly one signal, carrying the whole 40 by 30 area. Pixel (39, 29),
    // checked next, is the last corner of it.
    QCOMPARE(painted, QList<QRegion>({ QRegion(0, 0, 40, 30) }));
    QCOMPARE(image.pixelColor(39, 29), QColor(Qt::red));

    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Grabbing and showing may already have caused resize events, so only what follows this count
    // is measured.
    const qsizetype before = resized.count();
    area.resize(60, 50);
    QTRY_COMPARE(resized.count(), before + 1);
    QCOMPARE(area.size(), QSize(60, 50));
}

void WidgetsTests::errorBoxTextEndsWithFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << u"Invalid floating point operation"_s
                            << u"Invalid floating point operation."_s;
    QTest::newRow("Cyrillic letter") << u"Ошибка"_s << u"Ошибка."_s;
    QTest::newRow("digit, above the full stop") << u"Code 7"_s << u"Code 7."_s;
    QTest::newRow("question mark, above the full stop") << u"Why?"_s << u"Why?."_s;
    // The last character's code is compared with that of the full stop, 46. The slash is 47 and
    // gets a full stop added, while the hyphen is 45 and does not, so these rows hold both sides
    // of the limit.
    QTest::newRow("slash, just above the full stop") << u"a/"_s << u"a/."_s;
    QTest::newRow("full stop itself") << u"Done."_s << u"Done."_s;
    QTest::newRow("hyphen, just below the full stop") << u"a-"_s << u"a-"_s;
    QTest::newRow("closing bracket, below the full stop") << u"(1)"_s << u"(1)"_s;
    QTest::newRow("exclamation mark") << u"Stop!"_s << u"Stop!"_s;
    // An empty message has no last character to read, which is why ErrorBoxText must check for
    // emptiness before it calls back().
    QTest::newRow("empty") << QString() << QString();
}

void WidgetsTests::errorBoxTextEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TApplication::ErrorBoxText(message), text);
}

void WidgetsTests::errorBoxCaptionIsExecutableName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // The first character is kept as it is, so a lower-case name is not capitalised.
    QTest::newRow("plain name") << u"/usr/bin/quadratic"_s << u"quadratic"_s;
    QTest::newRow("extension cut") << u"C:/Program Files/Quadratic.EXE"_s << u"Quadratic"_s;
    QTest::newRow("cut at the first full stop") << u"/opt/quad.1.2"_s << u"quad"_s;
    QTest::newRow("lower case after the first character") << u"/opt/QUADRATIC"_s << u"Quadratic"_s;
    // The directory has to be removed before the cut at the full stop; the other way round, this
    // path would give "app".
    QTest::newRow("dot in the directory only") << u"/opt/app.d/solver"_s << u"solver"_s;
    QTest::newRow("Cyrillic") << u"/opt/КВАДРАТ"_s << u"Квадрат"_s;
}

void WidgetsTests::errorBoxCaptionIsExecutableName()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(TApplication::TitleFromExecutable(path), caption);
}

// The examples in the application's header, as they stand there.
void WidgetsTests::keepsTheHeaderExamplesTrue()
{
    QCOMPARE(TApplication::TitleFromExecutable(u"/usr/bin/Quadratic.Exe"_s), u"Quadratic"_s);
    QCOMPARE(TApplication::TitleFromExecutable(u"/opt/QUADRATIC"_s), u"Quadratic"_s);

    QCOMPARE(TApplication::ErrorBoxText(u"Invalid floating point operation"_s),
        u"Invalid floating point operation."_s);
    QCOMPARE(TApplication::ErrorBoxText(u"Done."_s), u"Done."_s);
    QCOMPARE(TApplication::ErrorBoxText(u"Why?"_s), u"Why?."_s);
    QCOMPARE(TApplication::ErrorBoxText(u"(1)"_s), u"(1)"_s);
    QCOMPARE(TApplication::ErrorBoxText(QString()), QString());

    QCOMPARE(TApplication::ErrorBoxMessage(std::runtime_error("Stream read error")),
        u"Stream read error"_s);
    QCOMPARE(TApplication::ErrorBoxMessage(std::bad_alloc()), u"Out of memory"_s);
    // A length_error is a logic_error, not a runtime_error, so without its own check in
    // ErrorBoxMessage it would get the general text for program faults.
    QCOMPARE(
        TApplication::ErrorBoxMessage(std::length_error("vector::reserve")), u"Out of memory"_s);
    QCOMPARE(TApplication::ErrorBoxMessage(std::bad_cast()), u"Внутренняя ошибка программы"_s);
}

void WidgetsTests::handlerErrorReachesErrorBox()
{
    QStringList shown;
    TApplication::instance()->setErrorBoxHook(
        [&](const QString& caption, const QString& text) { shown << caption << text; });

    QPushButton button;
    int reached = 0;
    // Dispatched keeps only a plain pointer to the receiver, which need not be a QObject but must
    // outlive every click.
    struct Handlers {
        int& reached;
        void click()
        {
            ++reached;
            throw std::runtime_error("Floating point overflow");
        }
    } handlers { reached };
    // The handler takes no arguments, so neither does the slot made from it, and Qt drops the bool
    // that clicked carries.
    QObject::connect(&button, &QPushButton::clicked, &button,
        quadratic::Dispatched(&handlers, &Handlers::click));

    button.click();
    // click() runs the slot before it returns, so the texts are already there. The caption comes
    // from the name of the test executable.
    QCOMPARE(shown, QStringList({ u"widgets_tests"_s, u"Floating point overflow."_s }));
    // The program carries on: the next click runs the handler again.
    button.click();
    QCOMPARE(reached, 2);
    // The hook adds a caption and a text per error, so two clicks leave four strings.
    QCOMPARE(shown.size(), 4);
}

void WidgetsTests::errorBoxShowsNoTypeName_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("message");
    QTest::newRow("runtime error")
        << Thrower([] { throw std::runtime_error("Stream read error"); }) << u"Stream read error"_s;
    // What operator new throws when memory runs out; a real failure would stop a sanitized build.
    QTest::newRow("allocation fails")
        << Thrower([] { throw std::bad_alloc(); }) << u"Out of memory"_s;
    QTest::newRow("array size beyond the address space") << Thrower([] {
        // With 64-bit sizes this is 2^63 - 1 elements of 4 bytes, more than a size can express, so
        // new throws a type derived from bad_alloc. The volatile keeps the compiler from working
        // out the count in advance.
        volatile std::size_t count = std::size_t(-1) / 2;
        delete[] new int[count];
    }) << u"Out of memory"_s;
    QTest::newRow("vector beyond its largest size") << Thrower([] {
        std::vector<int> numbers;
        numbers.reserve(numbers.max_size() + 1);
    }) << u"Out of memory"_s;
    QTest::newRow("bad cast") << Thrower([] {
        struct Base {
            virtual ~Base() = default;
        } base;
        struct Derived : Base { };
        // The object is a plain Base, and a failed cast to a reference cannot give null, so it
        // throws std::bad_cast.
        static_cast<void>(dynamic_cast<Derived&>(static_cast<Base&>(base)));
    }) << u"Внутренняя ошибка программы"_s;
    QTest::newRow("empty function called")
        << Thrower([] { std::function<void()>()(); }) << u"Внутренняя ошибка программы"_s;
    QTest::newRow("index out of range") << Thrower([] {
        const std::vector<int> numbers(3);
        // Index 5 of 3 elements throws std::out_of_range, which is a logic_error and so falls
        // through to the general text.
        static_cast<void>(numbers.at(5));
    }) << u"Внутренняя ошибка программы"_s;
}

// Whatever escapes a handler, the box never shows the library's name for it.
void WidgetsTests::errorBoxShowsNoTypeName()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, message);
    try {
        thrower();
        // Reached only if the thrower returns normally, which would otherwise let the row pass
        // unchecked.
        QFAIL("nothing thrown");
    } catch (const std::exception& error) {
        QCOMPARE(TApplication::ErrorBoxMessage(error), message);
    }

    QStringList shown;
    TApplication::instance()->setErrorBoxHook(
        [&](const QString&, const QString& text) { shown << text; });
    QPushButton button;
    struct Handlers {
        Thrower thrower;
        void click() { thrower(); }
    } handlers { thrower };
    QObject::connect(&button, &QPushButton::clicked, &button,
        quadratic::Dispatched(&handlers, &Handlers::click));
    QTest::mouseClick(&button, Qt::LeftButton);
    // The messages in the table all end in a letter, whose code is above that of the full stop, so
    // one is added in every row.
    QCOMPARE(shown, QStringList { message + u'.' });
}

void WidgetsTests::errorBoxIsModalCriticalWithOneButton()
{
    QString caption;
    QString text;
    // These starting values differ from the expected ones, so the comparisons fail if the timer's
    // function never fills them in.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
    // ShowException blocks until the box is closed, so the answer must be queued beforehand; the
    // timer then fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The box is a local variable of ShowException and is gone once that returns, so its
        // properties are copied out while it is open.
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        modal = box->windowModality() == Qt::ApplicationModal;
        // Clicking the button ends the box's event loop and lets ShowException return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    TApplication::instance()->ShowException(std::runtime_error("Stream read error"));
    QCOMPARE(caption, u"widgets_tests"_s);
    QCOMPARE(text, u"Stream read error."_s);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
}

void WidgetsTests::decimalSeparatorFollowsLocaleVariables_data()
{
    QTest::addColumn<QByteArray>("all");
    QTest::addColumn<QByteArray>("numeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("separator");
    QTest::newRow("English") << "en_US.UTF-8"_ba
                             << ""_ba
                             << ""_ba << u"."_s;
    QTest::newRow("Russian") << "ru_RU.UTF-8"_ba
                             << ""_ba
                             << ""_ba << u","_s;
    QTest::newRow("C") << "C"_ba
                       << ""_ba
                       << ""_ba << u"."_s;
    // The two locales in this row use different separators, so the result tells which variable
    // won: "." comes from LC_ALL, while LC_NUMERIC would have given ",". The next row sets
    // LC_NUMERIC against LANG in the same way.
    QTest::newRow("LC_ALL over LC_NUMERIC") << "en_US.UTF-8"_ba
                                            << "ru_RU.UTF-8"_ba
                                            << ""_ba << u"."_s;
    QTest::newRow("LC_NUMERIC over LANG") << ""_ba
                                          << "de_DE.UTF-8"_ba
                                          << "en_US.UTF-8"_ba << u","_s;
    QTest::newRow("LANG alone") << ""_ba
                                << ""_ba
                                << "ru_RU.UTF-8"_ba << u","_s;
}

void WidgetsTests::decimalSeparatorFollowsLocaleVariables()
{
    QFETCH(QByteArray, all);
    QFETCH(QByteArray, numeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, separator);
    // All three variables are written for every row, so nothing from the surrounding environment
    // can decide the result.
    qputenv("LC_ALL", all);
    qputenv("LC_NUMERIC", numeric);
    qputenv("LANG", lang);
    QCOMPARE(quadratic::UserDecimalSeparator(), separator);
}

int main(int argc, char* argv[])
{
    // TApplication::instance() casts the running application to this class, so with a plain
    // QApplication it would return null and the hook could not be set. It must also exist before
    // any widget is created.
    TApplication application(argc, argv);
    WidgetsTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "widgets_tests.moc"
