#pragma once

// Choosing an item of the context menu that a right click opens, as a user does with the mouse.

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace quadratic::test {

// Right-clicks `position` in `window` and clicks the item of the menu that opens whose text
// starts with `itemText` ("В&ставить").
inline void ChooseFromContextMenu(QWindow* window, QPoint position, const QString& itemText)
{
    bool chosen = false;
    // The menu runs its own event loop, so the item is clicked from inside it.
    QTimer::singleShot(0, window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> items = menu->actions();
        const auto item = std::find_if(items.begin(), items.end(),
            [&](QAction* action) { return action->text().startsWith(itemText); });
        QVERIFY(item != items.end());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*item).center());
        chosen = true;
    });
    QTest::mouseClick(window, Qt::RightButton, {}, position);
    QTRY_VERIFY(chosen);
}

} // namespace quadratic::test
