/*
 * Offers a grid of shapes and turns a click on one into the startDrawShape signal. initUI pairs
 * the tiles of the form with the Tiles table by position and writes each shape's source, name and
 * kind into the tile's object name. btnClickSlot takes them out of the sender's name again, so
 * that text is the only link between button and shape. The rest handles the window: showInitStatus
 * places it unpinned, a drag or the fix button pins it, and the back button hides it and signals
 * the caller.
 */
#include "widgets/dialogs/ShapeToolDialog.h"

#include "canvas/SizeControl.h"
#include "widgets/dialogs/DialogPictures.h"
#include "widgets/dialogs/ShapeToolDialogForm.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int TitleHeight = 40;
constexpr int TitleIconSize = 20;
constexpr int TileSize = 62;
constexpr int TileIconSize = 56;
constexpr int NoIcon = 0;

// One grid cell. The position in the table picks the button, so the order must follow the form's
// four rows of six.
struct ShapeTile
{
    // Sent on with the signal as the shape name. It must hold no comma, because btnClickSlot
    // splits the object name at commas and expects three parts.
    const char *name;
    GraphicsItemType kind;
    GraphicsSource source;
    // Cannot be worked out from the position, as the numbers have gaps: the third tile uses 3 and
    // the fourth 8.
    int picture; // number of the tile's picture, NoIcon for none
};

// In grid order, row by row.
const ShapeTile Tiles[] = {
    {"line", GIT_Line, GS_Line, 1},
    {"arrow", GIT_Line, GS_Line, 2},
    {"doubleArrow", GIT_Line, GS_Line, 3},
    {"rectangle", GIT_Shape, GS_Rect, 8},
    {"roundCornerRectangle", GIT_Shape, GS_Rect, 9},
    {"ellipse", GIT_Shape, GS_Rect, 11},
    {"pie", GIT_Shape, GS_Rect, 12},
    {"triangle", GIT_Shape, GS_Rect, 13},
    {"righttriangle", GIT_Shape, GS_Rect, 14},
    {"parallelogram", GIT_Shape, GS_Rect, 15},
    {"diamond", GIT_Shape, GS_Rect, 16},
    {"trapezoid", GIT_Shape, GS_Rect, 17},
    {"pentagon", GIT_Shape, GS_Rect, 18},
    {"fivePointedStar", GIT_Shape, GS_Rect, 19},
    {"heart", GIT_Shape, GS_Rect, 20},
    {"lightning", GIT_Shape, GS_Rect, 21},
    {"fire", GIT_Shape, GS_Rect, 22},
    {"sun", GIT_Shape, GS_Rect, 23},
    {"moon", GIT_Shape, GS_Rect, 24},
    {"cloud", GIT_Shape, GS_Rect, 25},
    {"wave", GIT_Shape, GS_Rect, 28},
    {"medal1", GIT_Shape, GS_Rect, 29},
    {"medal2", GIT_Shape, GS_Rect, 30},
    {"sun", GIT_Shape, GS_Rect, NoIcon},
};

QSize g(int width, int height)
{
    return SizeControl::getInstance()->getNewSize(width, height);
}

void InitBtn(PushButton_ToolItem *tile, QString const &icon, QSize const &size, QSize const &iconSize,
             GraphicsSource source, QString const &name, GraphicsItemType kind)
{
    tile->mHideTextLabel();
    tile->mSetIcon(QPixmap(icon));
    tile->setIconSize(iconSize);
    tile->setFixedSize(size);
    // Appends the shape to the form name, so "pushButton_14" becomes
    // "pushButton_14|source,rectangle,kind" with both enums as integers. Call it once per tile: a
    // second call would append another group, and the slot would then count five parts and ignore
    // the click.
    tile->setObjectName(
        QStringLiteral("%1|%2,%3,%4").arg(tile->objectName()).arg(int(source)).arg(name).arg(int(kind)));
}

} // namespace

ShapeToolDialog::ShapeToolDialog(QWidget *parent)
    : BaseDialog(parent, true, QString())
    , ui(new Ui_ShapeToolDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    const int titleHeight = SizeControl::getInstance()->getNewSize(TitleHeight);
    ui->frame_title->setFixedHeight(titleHeight);
    m_dragBandHeight = titleHeight;
    setResizeable(false);
    setSizeGripEnabled(false);
    m_backgroundColor = Qt::white;
    m_borderColor = Qt::gray;
    initUI();
}

ShapeToolDialog::~ShapeToolDialog()
{
    delete ui;
}

void ShapeToolDialog::initUI()
{
    setFixedSize(g(410, 330));
    ui->label_title->setFont(SizeControl::getInstance()->font12);
    ui->pushButton_back->setIconSize(g(TitleIconSize, TitleIconSize));
    ui->pushButton_fix->setIconSize(g(TitleIconSize, TitleIconSize));

    connect(this, &BaseDialog::signal_afterMove, this, &ShapeToolDialog::onAfterMove);
    connect(ui->pushButton_fix, &QPushButton::clicked, this, &ShapeToolDialog::onFixClicked);
    connect(ui->pushButton_back, &QPushButton::clicked, this, &ShapeToolDialog::onBackClicked);

    // Tiles needs an entry for each button of the form, 24 in all, the blank last cell included.
    for (int i = 0; i < ui->tiles.size(); ++i) {
        ShapeTile const &shape = Tiles[i];
        const QString icon = shape.picture == NoIcon ? QString() : DialogPictures::shape(shape.picture);
        InitBtn(ui->tiles[i], icon, g(TileSize, TileSize), g(TileIconSize, TileIconSize), shape.source,
                QLatin1String(shape.name), shape.kind);
    }
    PushButton_ToolItem *lastCell = ui->tiles.last();
    lastCell->setFixedSize(g(TileSize, TileSize));
    // A disabled button emits no clicked signal for the mouse, so the last cell fills the grid
    // without starting a shape, although it carries shape data like the others.
    lastCell->setEnabled(false);

    for (PushButton_ToolItem *tile : findChildren<PushButton_ToolItem *>())
        connect(tile, &QPushButton::clicked, this, &ShapeToolDialog::btnClickSlot);
}

void ShapeToolDialog::btnClickSlot()
{
    QObject *tile = sender();
    if (!tile)
        return;
    const QString name = tile->objectName();
    qDebug() << name;
    // For "pushButton_14|source,rectangle,kind" the bar is at 13 and the text behind it splits
    // into source, name and kind. A name without a bar gives -1, so the whole name is split; with
    // no commas that is one part, and the check below drops it.
    const int bar = name.indexOf(QLatin1Char('|'));
    const QStringList parts = name.mid(bar + 1).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    // The parts are stored as source, name, kind, but the signal takes kind, name, source. The
    // dialog stays open here; hiding it is left to the receiver.
    emit startDrawShape(GraphicsItemType(parts[2].toInt()), parts[1], GraphicsSource(parts[0].toInt()));
}

void ShapeToolDialog::showInitStatus(QPointF const &point)
{
    m_isFixed = false;
    ui->pushButton_fix->setIcon(QIcon(DialogPictures::pin()));
    // pin() hides this button, so it has to be brought back for a picker that was pinned when last
    // used.
    ui->pushButton_back->show();
    // The fixed size set in initUI makes width() and height() valid before the first show. At 410
    // by 330, the point (800, 700) gives the top left corner (595, 370).
    move(int(point.x() - width() / 2.0), int(point.y() - height()));
    show();
}

void ShapeToolDialog::mousePressEvent(QMouseEvent *event)
{
    // Qt clears this attribute when a new mouse event arrives, so it is set on every press and not
    // once in the constructor.
    setAttribute(Qt::WA_NoMouseReplay);
    BaseDialog::mousePressEvent(event);
}

void ShapeToolDialog::pin()
{
    m_isFixed = true;
    ui->pushButton_fix->setIcon(QIcon(DialogPictures::close()));
    ui->pushButton_fix->setIconSize(g(TitleIconSize, TitleIconSize));
    // A pinned picker offers no way back to the more-tools grid; its only title button now closes
    // it.
    ui->pushButton_back->hide();
}

void ShapeToolDialog::onAfterMove(bool hasMove)
{
    if (hasMove && !m_isFixed)
        pin();
}

void ShapeToolDialog::onFixClicked()
{
    if (m_isFixed)
        hide();
    else
        pin();
}

void ShapeToolDialog::onBackClicked()
{
    // Hidden before the signal goes out, so receivers find the picker already gone when they show
    // their own grid.
    hide();
    emit signal_backToMoreTool();
}
