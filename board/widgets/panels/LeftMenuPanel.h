#pragma once

#include "widgets/kit/BasePopupWidget.h"

class PushButton_MenuItem;
class QFileDialog;

// The main menu that pops up from the menu button: open a courseware file,
// export, about, help, and exit (or back to lesson preparation).
class LeftMenuPanel : public BasePopupWidget
{
    Q_OBJECT
public:
    explicit LeftMenuPanel(QWidget *parent = nullptr);
    ~LeftMenuPanel() override;

    // Builds the menu; called once after construction.
    void updateUI();
    // The exit entry reads "返回备课" for a board opened from lesson
    // preparation, "退出" otherwise.
    void switchUser(bool isUser);

    PushButton_MenuItem *btnOpen = nullptr;
    PushButton_MenuItem *btnExport = nullptr;
    PushButton_MenuItem *btnAbout = nullptr;
    PushButton_MenuItem *btnHelp = nullptr;
    PushButton_MenuItem *btnExit = nullptr;
    // One open dialog for the panel's life, made when first asked for: it
    // reopens where it was last used.
    QFileDialog *openDialog();

signals:
    void signal_showAboutUs();
    void signal_showHelp();
    void signal_exit();
    void signal_export();
    void signal_open(QString folderPath);

private slots:
    void slot_open();
    void slot_export();
    void slot_exit();

private:
    QFileDialog *m_openDialog = nullptr;
};
