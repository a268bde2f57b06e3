/*
 * Stateless helpers for the courseware reader and writer: new identifiers, creation of nested
 * folders, and Chinese labels for animation effects.
 */
#include "PPTData/PPTTranslateTookit.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

QString PPTTranslateTookit::GetNewGUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString PPTTranslateTookit::CreateMultipleFolders(QString path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return path;

    // The slash is at -1 for "a", at 0 for "/a"; both end the recursion. "a/b/c" creates "a", then
    // "a/b", then "a/b/c".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
        // A relative name or a folder right below the root: nothing above it
        // to create first.
        QDir().mkpath(path);
        return path;
    }

    const QString parent = CreateMultipleFolders(path.left(slash));
    const QString name = path.mid(slash + 1);
    // A trailing slash leaves an empty name: for "a/b/" the recursive call has already made "a/b",
    // so no mkdir is needed.
    if (!name.isEmpty())
        QDir(parent).mkdir(name);
    return parent + QLatin1Char('/') + name;
}

QString PPTTranslateTookit::GetAnimationChinese(QString type, QString effect)
{
    struct Label
    {
        const char *effect;
        const char *exitLabel;
        const char *entranceLabel;
    };
    static const Label labels[] = {
        {"fade", "淡出", "淡入"},   {"wipe", "擦出", "擦入"},      {"fly", "移出", "移入"},
        {"peek", "浮出", "浮现"},   {"zoom", "缩小", "放大"},      {"rotate", "旋转", "旋转"},
        {"stress", "强调", "强调"}, {"fall", "掉落", "掉落"},      {"blinds", "百叶窗", "百叶窗"},
        {"ripple", "涟漪", "涟漪"}, {"boomerang", "飞旋", "飞旋"}, {"spiral", "螺旋", "螺旋"},
        {"jump", "跳跃", "跳跃"},   {"twinkle", "闪烁", "闪烁"},   {"dissolve", "溶解", "溶解"},
        {"circle", "圆形", "圆形"}, {"line", "线条", "线条"},
    };
    // Any type other than "out" gets the entrance label: "fly" gives 移出 for "out" and 移入
    // otherwise. An unlisted effect gives a null string.
    const bool exit = type == QLatin1String("out");
    for (const Label &label : labels) {
        if (effect == QLatin1String(label.effect))
            return QString::fromUtf8(exit ? label.exitLabel : label.entranceLabel);
    }
    return QString();
}
