#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// What keeps the board locked while its lock page shows: every window of the
// board (pinned dialogs, pop-ups, tool windows) and every widget that paints
// above its siblings or raises itself when shown (the QML pop-ups such as the
// ruler chooser) would stay above the page, so they are hidden; input to any widget of the board outside the page is refused,
// also to one that shows up while locked. Unlocking shows again exactly what
// was hidden.
class LockCover : public QObject
{
    Q_OBJECT
public:
    explicit LockCover(QObject *parent = nullptr);
    ~LockCover() override;

    // Hides what would show above the page; the page itself stays.
    void cover(QWidget *board, QWidget *lockPage);
    void uncover();
    bool isCovering() const { return m_board != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget lies in the board window or in one of the board's windows.
    bool belongsToBoard(QWidget const *widget) const;

    QPointer<QWidget> m_board;
    QPointer<QWidget> m_lockPage;
    QList<QPointer<QWidget>> m_hidden;
};
