#include "tst_tdmain_support.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVALO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVALO_ASAN 1
#endif
#ifdef KORVALO_ASAN
#include <sanitizer/allocator_interface.h>
#endif

/// Clicks on the preset buttons keep no memory: the memory the program holds
/// after a thousand clicks is what it held before (the sanitizer's allocator
/// counts every live block; other builds skip).
class tst_presetclickmemory : public QObject
{
    Q_OBJECT

private slots:
    void presetClicksKeepNoMemory();
};

void tst_presetclickmemory::presetClicksKeepNoMemory()
{
#ifndef KORVALO_ASAN
    QSKIP("needs the sanitizer's allocator to count the live memory");
#else
    tdMainRig r(CardIni(1, 1) + "[Frequency]\nFrequency=M 094.000\n[Presets]\nCurrent=3\nList=1,3,\n"
                                "Station01=M 088.000 One\nStation03=M 101.500 Three\n");
    QVERIFY(r.Start());
    QVERIFY(QTest::qWaitForWindowExposed(&r.W()));
    QAbstractButton *one = r.Find(QStringLiteral("btRadio01"));
    QAbstractButton *three = r.Find(QStringLiteral("btRadio03"));
    auto click = [&](int clicks) {
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseClick(i % 2 ? one : three, Qt::LeftButton);
            QCoreApplication::processEvents(); // the buttons paint
        }
    };
    // The first clicks fill what is made once (the readout's digits, the icons).
    click(100);
    QCOMPARE(Fields(r.W()).CurrentPreset, 1);
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    constexpr int Clicks = 1000;
    click(Clicks);
    const double perClick = (double(__sanitizer_get_current_allocated_bytes()) - double(before)) / Clicks;
    // Each click once kept about 2.4 KB of pixmaps; a growing record of the
    // test card's pauses may take a few bytes.
    QVERIFY2(perClick < 200, qPrintable(QStringLiteral("%1 bytes a click").arg(perClick)));
#endif
}

QTEST_MAIN(tst_presetclickmemory)
#include "tst_presetclickmemory.moc"
