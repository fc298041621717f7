/*
 * Checks, row by row, how kit::russianFileSize writes a byte count in Russian. The word for bytes
 * agrees with the number's last digits. From 1024 up, the count is written in the next unit of
 * 1024, with one decimal after a comma.
 */
#include "host/russian_file_dialog.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRussianFileSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesSizes_data();
    void writesSizes();
};

void TestRussianFileSize::writesSizes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("written");
    QTest::newRow("nothing") << qint64(0) << u"0 байт"_s;
    QTest::newRow("one") << qint64(1) << u"1 байт"_s;
    QTest::newRow("two") << qint64(2) << u"2 байта"_s;
    QTest::newRow("four") << qint64(4) << u"4 байта"_s;
    QTest::newRow("five") << qint64(5) << u"5 байт"_s;
    QTest::newRow("eleven") << qint64(11) << u"11 байт"_s;
    // 13 takes the same form as 5, not as 3: the teens break the last-digit rule that the rows for
    // 2, 4 and 22 follow.
    QTest::newRow("twelve to fourteen") << qint64(13) << u"13 байт"_s;
    QTest::newRow("twenty-one") << qint64(21) << u"21 байт"_s;
    QTest::newRow("twenty-two") << qint64(22) << u"22 байта"_s;
    QTest::newRow("hundred and twelve") << qint64(112) << u"112 байт"_s;
    QTest::newRow("a spreadsheet's export") << qint64(817) << u"817 байт"_s;
    // Thousands are parted by a no-break space. 1023 ends in 3, so it takes the form used for 2 to
    // 4.
    QTest::newRow("the last below a kilobyte, thousands apart")
        << qint64(1023) << u"1\u00a0023 байта"_s;
    QTest::newRow("a kilobyte") << qint64(1024) << u"1,0 КБ"_s;
    QTest::newRow("a decimal comma") << qint64(1254) << u"1,2 КБ"_s;
    // 1048556 bytes is 1023.98 KB, which would round to 1024,0 KB, so it is written as 1,0 MB
    // instead.
    QTest::newRow("rounds up into megabytes") << qint64(1024 * 1024 - 20) << u"1,0 МБ"_s;
    QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 512 * 1024) << u"5,5 МБ"_s;
    QTest::newRow("gigabytes") << (qint64(3) << 30) << u"3,0 ГБ"_s;
    // 2048 << 50 bytes is 2048 PB: past the last unit the number grows, with the same thousands
    // space.
    QTest::newRow("beyond the units") << (qint64(2048) << 50) << u"2\u00a0048,0 ПБ"_s;
}

void TestRussianFileSize::writesSizes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, written);
    QCOMPARE(kit::russianFileSize(bytes), written);
}

QTEST_APPLESS_MAIN(TestRussianFileSize)
#include "tst_russian_file_size.moc"
