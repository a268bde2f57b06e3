#include "playback/AnimationPlayFactory.h"
#include "playback/BaseAnimationPlayModel.h"
#include "playback/effects/AnimationBaiYeChuanPlayModel.h"
#include "playback/effects/AnimationCaChuPlayModel.h"
#include "playback/effects/AnimationCaRuPlayModel.h"
#include "playback/effects/AnimationDanChuPlayModel.h"
#include "playback/effects/AnimationDanRuPlayModel.h"
#include "playback/effects/AnimationDiaoLuoPlayModel.h"
#include "playback/effects/AnimationDoudongPlayModel.h"
#include "playback/effects/AnimationFuChuPlayModel.h"
#include "playback/effects/AnimationFuXianPlayModel.h"
#include "playback/effects/AnimationQiangDiaoPlayModel.h"
#include "playback/effects/AnimationRotatePlayModel.h"
#include "playback/effects/AnimationXianTiaoFadePlayModel.h"
#include "playback/effects/AnimationXianTiaoPlayModel.h"
#include "playback/effects/AnimationYiChuPlayModel.h"
#include "playback/effects/AnimationYiRuPlayModel.h"
#include "playback/effects/AnimationZoomInPlayModel.h"
#include "playback/effects/AnimationZoomOutPlayModel.h"

#include "TestRegistry.h"

#include <QtTest>
#include <memory>
#include <typeinfo>

class FactoryTests : public QObject
{
    Q_OBJECT
private slots:
    void modelForKindAndName_data();
    void modelForKindAndName();
    void noModel_data();
    void noModel();
    void freshModelDefaults();
};

template <typename Model> static QByteArray classOf()
{
    return typeid(Model).name();
}

void FactoryTests::modelForKindAndName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("modelClass");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("modelType");

    QTest::newRow("in fade") << 1 << "fade" << classOf<AnimationDanRuPlayModel>() << "fade" << 1;
    QTest::newRow("in peek") << 1 << "peek" << classOf<AnimationFuXianPlayModel>() << "peek" << 1;
    QTest::newRow("in fly") << 1 << "fly" << classOf<AnimationYiRuPlayModel>() << "fly" << 1;
    QTest::newRow("in zoom") << 1 << "zoom" << classOf<AnimationZoomInPlayModel>() << "zoom" << 1;
    QTest::newRow("in fall") << 1 << "fall" << classOf<AnimationDiaoLuoPlayModel>() << "fall" << 1;
    QTest::newRow("in stress") << 1 << "stress" << classOf<AnimationQiangDiaoPlayModel>() << "stress" << 1;
    QTest::newRow("in blinds") << 1 << "blinds" << classOf<AnimationBaiYeChuanPlayModel>() << "blinds" << 1;
    QTest::newRow("in line") << 1 << "line" << classOf<AnimationXianTiaoPlayModel>() << "line" << 1;
    QTest::newRow("in wipe") << 1 << "wipe" << classOf<AnimationCaRuPlayModel>() << "wipe" << 1;
    QTest::newRow("in Fade is no match") << 1 << "Fade" << classOf<AnimationDanRuPlayModel>() << "fade" << 1;
    QTest::newRow("in fuchu") << 1 << "fuchu" << classOf<AnimationDanRuPlayModel>() << "fade" << 1;
    QTest::newRow("in twitch") << 1 << "twitch" << classOf<AnimationDanRuPlayModel>() << "fade" << 1;

    QTest::newRow("out fade") << 2 << "fade" << classOf<AnimationDanChuPlayModel>() << "fade" << 2;
    QTest::newRow("out fuchu") << 2 << "fuchu" << classOf<AnimationFuChuPlayModel>() << "fuchu" << 2;
    QTest::newRow("out fly") << 2 << "fly" << classOf<AnimationYiChuPlayModel>() << "fly" << 2;
    QTest::newRow("out zoom") << 2 << "zoom" << classOf<AnimationZoomOutPlayModel>() << "zoom" << 2;
    QTest::newRow("out line") << 2 << "line" << classOf<AnimationXianTiaoFadePlayModel>() << "line" << 2;
    QTest::newRow("out wipe") << 2 << "wipe" << classOf<AnimationCaChuPlayModel>() << "wipe" << 2;
    QTest::newRow("out peek") << 2 << "peek" << classOf<AnimationDanChuPlayModel>() << "fade" << 2;
    QTest::newRow("out blinds") << 2 << "blinds" << classOf<AnimationDanChuPlayModel>() << "fade" << 2;

    QTest::newRow("emphasis twitch") << 3 << "twitch" << classOf<AnimationDoudongPlayModel>() << "twitch" << 3;
    QTest::newRow("emphasis rotate") << 3 << "rotate" << classOf<AnimationRotatePlayModel>() << "rotate" << 3;
    QTest::newRow("emphasis stress") << 3 << "stress" << classOf<AnimationDoudongPlayModel>() << "twitch" << 3;
    QTest::newRow("emphasis Rotate") << 3 << "Rotate" << classOf<AnimationDoudongPlayModel>() << "twitch" << 3;
}

void FactoryTests::modelForKindAndName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QByteArray, modelClass);
    QFETCH(QString, modelName);
    QFETCH(int, modelType);

    std::unique_ptr<BaseAnimationPlayModel> model(AnimationPlayFactory::GetPlayModel(AnimationType(type), name));
    QVERIFY(model);
    QCOMPARE(QByteArray(typeid(*model).name()), modelClass);
    QCOMPARE(model->GetName(), modelName);
    QCOMPARE(int(model->GetType()), modelType);
}

void FactoryTests::noModel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    for (int type : {1, 2, 3}) {
        QTest::addRow("type %d empty", type) << type << QString("");
        QTest::addRow("type %d null", type) << type << QString();
    }
    QTest::newRow("type 4") << 4 << "fade";
    QTest::newRow("type 0") << 0 << "fade";
}

void FactoryTests::noModel()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QVERIFY(!AnimationPlayFactory::GetPlayModel(AnimationType(type), name));
}

void FactoryTests::freshModelDefaults()
{
    std::unique_ptr<BaseAnimationPlayModel> model(
        AnimationPlayFactory::GetPlayModel(AnimationEntrance, QStringLiteral("fade")));
    QCOMPARE(model->GetInterval(), 20);
    QCOMPARE(model->GetWaitingTimeMs(), qint64(0));
    QVERIFY(!model->GetPlayItem());
    QCOMPARE(model->playCount(), 0);
}

TAVLO_TEST_CLASS(FactoryTests);

#include "tst_factory.moc"
