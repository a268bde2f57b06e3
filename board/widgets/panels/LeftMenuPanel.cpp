/*
 * Builds the main menu as a frameless window that stays on top, and turns its clicks into signals
 * for the owner. updateUI creates the five entries and their connections, so it comes before
 * switchUser. Opening is the one entry with work of its own here: it runs a file dialog that is
 * kept between uses and emits the first chosen path, or nothing when cancelled.
 */
#include "widgets/panels/LeftMenuPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_MenuItem.h"

#include <QDebug>
#include <QFileDialog>
#include <QVBoxLayout>

namespace {

constexpr int MenuRadius = 4;
constexpr int EntryPicture = 32;

} // namespace

LeftMenuPanel::LeftMenuPanel(QWidget *parent)
    : BasePopupWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
}

LeftMenuPanel::~LeftMenuPanel()
{
    // The dialog is created without a parent, so Qt does not delete it along with the panel; this
    // is the only place that frees it.
    if (m_openDialog)
        m_openDialog->deleteLater();
}

QFileDialog *LeftMenuPanel::openDialog()
{
    if (!m_openDialog) {
        m_openDialog = new QFileDialog(nullptr, tr("请选择打开的文件"), QStringLiteral("./"), QStringLiteral("*.oxlf"));
        // The panel's own dialog, so that it behaves alike on every desktop.
        m_openDialog->setOption(QFileDialog::DontUseNativeDialog);
    }
    return m_openDialog;
}

void LeftMenuPanel::updateUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    setBroderRadius(sizes->getNewSize(MenuRadius));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sizes->getNewSize(2), 0, sizes->getNewSize(2), 0);
    layout->setSpacing(sizes->getNewSize(3));
    setFixedSize(sizes->getNewSize(178, 310));

    // Entries appear from top to bottom in the order of the calls. Five of height 50 with four
    // gaps of 3 need 262 of the 310 design units, which leaves 48 to spare.
    auto makeEntry = [&](QString const &text, QString const &picture) {
        auto *entry = new PushButton_MenuItem(this);
        entry->setFixedSize(sizes->getNewSize(172, 50));
        entry->mSetIconSize(sizes->getNewSize(EntryPicture, EntryPicture));
        entry->mSetMargins(sizes->getNewSize(16), 0, 0, 0);
        entry->mSetFont(sizes->font18);
        entry->mSetHoverColor(KitStyle::hoverGrey());
        entry->mSetIcon(QPixmap(picture));
        entry->mSetText(text);
        layout->addWidget(entry);
        return entry;
    };
    btnOpen = makeEntry(tr("打开"), QStringLiteral(":/mainwindow/leftmenu/daoru@2x.png"));
    btnExport = makeEntry(tr("导出"), QStringLiteral(":/mainwindow/leftmenu/daochu@2x.png"));
    btnAbout = makeEntry(tr("关于"), QStringLiteral(":/mainwindow/leftmenu/guanyu@2x.png"));
    btnHelp = makeEntry(tr("帮助(待开发)"), QStringLiteral(":/mainwindow/leftmenu/helpimg.png"));
    btnExit = makeEntry(QStringLiteral("退出"), QStringLiteral(":/mainwindow/leftmenu/daochu@2x.png"));

    // About and help pass straight from signal to signal and leave the menu open as far as this
    // class goes. The other three go through slots.
    connect(btnOpen, &QPushButton::clicked, this, &LeftMenuPanel::slot_open);
    connect(btnExport, &QPushButton::clicked, this, &LeftMenuPanel::slot_export);
    connect(btnAbout, &QPushButton::clicked, this, &LeftMenuPanel::signal_showAboutUs);
    connect(btnHelp, &QPushButton::clicked, this, &LeftMenuPanel::signal_showHelp);
    connect(btnExit, &QPushButton::clicked, this, &LeftMenuPanel::slot_exit);
}

void LeftMenuPanel::switchUser(bool isUser)
{
    // A call before updateUI has no effect and is not kept, since updateUI builds the entry with
    // the plain exit text.
    if (btnExit)
        btnExit->mSetText(isUser ? QStringLiteral("返回备课") : QStringLiteral("退出"));
}

void LeftMenuPanel::slot_open()
{
    // The menu stays on top of other windows, so it is hidden before exec blocks in the dialog's
    // own event loop.
    hide();
    QFileDialog *dialog = openDialog();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (!chosen.isEmpty())
        emit signal_open(chosen.first());
}

void LeftMenuPanel::slot_export()
{
    emit signal_export();
}

void LeftMenuPanel::slot_exit()
{
    qDebug() << "LeftMenuPanel::slot_exit";
    hide();
    emit signal_exit();
}
