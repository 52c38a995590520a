/*
 * One always-true check passes wherever the test program builds and starts.
 */
#include <QTest>
class TestPlaceholder : public QObject {
    Q_OBJECT
private slots:
    void builds() { QVERIFY(true); }
};
QTEST_APPLESS_MAIN(TestPlaceholder)
#include "test_placeholder.moc"
