#include "catalogue.h"
#include "sorting.h"

#include <QTest>

#include <map>

Q_DECLARE_METATYPE(SymmetryGroup)

class TestSorting : public QObject
{
    Q_OBJECT

private slots:
    void catalogueGroups_data();
    void catalogueGroups();
    void names();
};

void TestSorting::catalogueGroups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<SymmetryGroup>("group");

    // As the grade-6 textbooks' table sorts them; a 台形 there is any
    // trapezoid, a 直角三角形 any right triangle, the letters as printed. A
    // figure new to the chooser needs its row here.
    using G = SymmetryGroup;
    const std::map<std::string_view, G> textbook = {
        {"はじめの図形", G::PointOnly}, {"正三角形", G::LineOnly}, {"正方形", G::Both},
        {"正五角形", G::LineOnly},      {"正六角形", G::Both},     {"長方形", G::Both},
        {"ひし形", G::Both},            {"平行四辺形", G::PointOnly}, {"台形", G::Neither},
        {"たこ形", G::LineOnly},        {"正八角形", G::Both},     {"N", G::PointOnly},
        {"Z", G::PointOnly},            {"H", G::Both},            {"T", G::LineOnly},
        {"二等辺三角形", G::LineOnly},  {"直角三角形", G::Neither}, {"正七角形", G::LineOnly},
        {"正九角形", G::LineOnly},      {"円", G::Both},           {"A", G::LineOnly},
        {"E", G::LineOnly},             {"M", G::LineOnly},        {"S", G::PointOnly},
        {"X", G::Both},
    };
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        const auto row = textbook.find(catalogue()[i].name);
        QVERIFY2(row != textbook.end(), catalogue()[i].name.data());
        QTest::newRow(catalogue()[i].name.data()) << int(i) << row->second;
    }
}

void TestSorting::catalogueGroups()
{
    QFETCH(int, index);
    QFETCH(SymmetryGroup, group);

    QCOMPARE(groupOf(symmetryOf(catalogue()[std::size_t(index)].vertices)), group);
}

void TestSorting::names()
{
    QStringList got;
    for (SymmetryGroup g : symmetryGroups)
        got << QString::fromUtf8(groupName(g).data(), qsizetype(groupName(g).size()));
    QCOMPARE(got, QStringList({"線対称だけ", "点対称だけ", "両方", "どちらでもない"}));
}

QTEST_APPLESS_MAIN(TestSorting)
#include "tst_sorting.moc"
