#pragma once

#include "ToolHostFixture.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class BaseGraphicsItem;
class MainPlayWindow;
class MainToolPanel;

namespace ToolHost {

// A full-screen board window whose manager loads from a folder of stand-ins.
struct CommandBoard
{
    explicit CommandBoard(QList<Tool> const &tools = allTools());
    ~CommandBoard();

    // The board items in the graphics scene, in no order.
    QSet<BaseGraphicsItem *> items() const;
    // The one item added since `before`, or null.
    BaseGraphicsItem *added(QSet<BaseGraphicsItem *> const &before) const;
    int undoSteps() const;
    MainToolPanel *tools() const;

    ToolFolder folder;
    std::unique_ptr<MainPlayWindow> window;
};

// Answers every message box with OK and keeps "title|text" of each.
struct MessageBoxes
{
    MessageBoxes();
    QTimer poll;
    QStringList seen;
};

QByteArray contents(QString const &path);
bool writeFile(QString const &path, QByteArray const &bytes);

} // namespace ToolHost
