#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPixmap;

// A full-screen stand-in for the board window under the spotlight and the
// curtain: it paints a board picture and, like the board window, fills the
// spotlight's pixmap with the board as shown.
class OverlayHost : public QWidget
{
public:
    OverlayHost();

    // A checkerboard of two light colours (never black), so a covered and an
    // uncovered spot tell apart; `tint` shifts both colours.
    static QImage makeBoard(QSize const &size, int tint = 0);

    QImage board() const { return m_board; }
    void setBoard(QImage const &board);
    void fillWithBoard(QPixmap *target);
    int boardRequests() const { return m_requests; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_board;
    int m_requests = 0;
};

// Answers the next picture dialog that `owner` shows (its QFileDialog
// child): selects `file` and accepts, or rejects when `file` is empty.
void answerFileDialog(QWidget *owner, QString const &file);
