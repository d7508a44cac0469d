// A column's texts found once, as the grid asks them, against the general
// text of the column: every column of every kind, over rows with awkward
// values (empty, zero, negative and large amounts, unknown codes, a masked
// summary number), a summary-declared row and rows of other kinds whose
// classes lack a part or make it on request, asked in turn and many at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class YKYJColumnTexts : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P1', '0001', '201', '110105194912310025', '张三', '156', 10, 0)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void TearDown() override { install_.reset(); }

    // A new row of the manager's own kind, each amount column's text given
    // in turn from awkward values, every other column's given by fill.
    static IPtr<IARU_YKYJ_TaxItem> Row(TARU_YKYJ_KindManager& m, const std::string& nsrid,
                                       const std::function<void(IARU_YKYJ_TaxItem&)>& fill, int shift) {
        static const char* const amounts[] = {"0", "-1234.56", "99999999999.99", "0.01", "", "7000.375"};
        IPtr<IARU_YKYJ_TaxItem> item;
        const std::string sdxm = m.Kind().Items.empty() ? m.GetSDXM() : std::string(m.Kind().Items[0]);
        EXPECT_EQ(m.NewTaxItem(item, sdxm), 0) << m.GetLastError()->GetErrorMsg();
        item->SetNSRID(nsrid);
        IPtr<IColumnInfos> columns = m.GetColunms();
        for (int c = 0; c < columns->Count(); ++c) {
            IPtr<IColumnInfo> column = columns->GetItem(c);
            if (column->GetColumnType() != 2) continue;
            TPropError refused;  // a text the property refuses leaves it as it was
            item->TrySetPropAsTextByName(column->GetPropName(), amounts[(c + shift) % 6], &refused);
        }
        fill(*item);
        return item;
    }

    std::unique_ptr<TTestInstallation> install_;
};

using TMakeManager = std::function<IPtr<TARU_YKYJ_KindManager>()>;
template <class M>
TMakeManager Maker() {
    return [] { return IPtr<TARU_YKYJ_KindManager>(New<M>().get()); };
}

TEST_F(YKYJColumnTexts, EveryColumnsTextFoundOnceIsTheColumnsGeneralText) {
    const TMakeManager kinds[] = {
        Maker<TARU_YKYJ_TaxItemManagerGZXJ>(),        Maker<TARU_YKYJ_TaxItemManagerLWBC>(),
        Maker<TARU_YKYJ_TaxItemManagerGCSD>(),        Maker<TARU_YKYJ_TaxItemManagerTXQSYFSD>(),
        Maker<TARU_YKYJ_TaxItemManagerQNJ>(),         Maker<TARU_YKYJ_TaxItemManagerNJLQ>(),
        Maker<TARU_YKYJ_TaxItemManagerGQJL>(),        Maker<TARU_YKYJ_TaxItemManagerJCLDHTYCXBC>(),
        Maker<TARU_YKYJ_TaxItemManagerTQTX>(),        Maker<TARU_YKYJ_TaxItemManagerYQFZRSR>(),
        Maker<TARU_YKYJ_TaxItemManagerDWDJXZGSF>(),   Maker<TARU_YKYJ_TaxItemManagerNTBC>(),
        Maker<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>(),
    };
    // Rows of other classes: labour makes its part on request, the annual
    // bonus has no deduction parts, the summary row holds its own.
    IPtr<TARU_YKYJ_KindManager> labour = kinds[1](), bonus = kinds[4]();
    ASSERT_EQ(labour->Init(), 0);
    ASSERT_EQ(bonus->Init(), 0);
    auto nothing = [](IARU_YKYJ_TaxItem&) {};
    IPtr<IARU_YKYJ_TaxItem> labourRow = Row(*labour, "P1", nothing, 1), bonusRow = Row(*bonus, "P1", nothing, 2);
    IPtr<TARU_YKYJ_TaxItemHZXM> summary = New<TARU_YKYJ_TaxItemHZXM>();
    summary->SetSDXM("0101");
    summary->SetSDYF("202103");
    summary->SetNSRID("HZSB");
    summary->SetSRE(Currency(300));
    summary->SetPropAsTextByName("BQZXKC.JBYLAOBXF", "-0.01");

    size_t cells = 0;
    for (const TMakeManager& make : kinds) {
        IPtr<TARU_YKYJ_KindManager> m = make();
        ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
        SCOPED_TRACE(m->GetSDXM());
        IPtr<IARU_YKYJ_TaxItem> known = Row(*m, "P1", nothing, 0);
        // No person in the register: the record's own copies, unknown codes.
        IPtr<IARU_YKYJ_TaxItem> stranger = Row(*m, "NOBODY",
                                               [](IARU_YKYJ_TaxItem& r) {
                                                   r.SetZZLX("ZZ");
                                                   r.SetZZHM("HZSB0000000000");
                                                   r.SetXM("无名");
                                                   r.SetGJ("000");
                                                   r.SetSDXM("9999");
                                                   TPropError refused;
                                                   r.TrySetPropAsTextByName("SYGS", "XX", &refused);
                                                   r.TrySetPropAsTextByName("SFYCXLQ", "-1", &refused);
                                                   r.TrySetPropAsTextByName("LQFS", "99", &refused);
                                               },
                                               3);
        IPtr<IARU_YKYJ_TaxItem> empty = Row(*m, "",
                                            [](IARU_YKYJ_TaxItem& r) {
                                                r.SetSDXM("");
                                                r.SetSDYF("");
                                                r.SetKJYF("");
                                            },
                                            4);
        // Dates empty, before year 0, after 9999 and with a time; amounts
        // at the cents' rounding edges and the largest.
        IPtr<IARU_YKYJ_TaxItem> dated = Row(*m, "P1",
                                            [](IARU_YKYJ_TaxItem& r) {
                                                r.SetQSRQ(TDate(kEmptyDate));
                                                r.SetZZRQ(TDate(-700000.0));
                                                r.SetSRE(Currency::FromRaw(-50));
                                                TPropError refused;
                                                r.TrySetPropAsTextByName("MSSD", "-0.0049", &refused);
                                                r.TrySetPropAsTextByName("JMSE", "922337203685477.5807", &refused);
                                            },
                                            5);
        IPtr<IARU_YKYJ_TaxItem> late = Row(*m, "P1",
                                           [](IARU_YKYJ_TaxItem& r) {
                                               r.SetQSRQ(TDate(44256.75));
                                               r.SetZZRQ(TDate(3000000.0));
                                               r.SetSRE(Currency::FromRaw(-49));
                                           },
                                           1);
        const IPtr<IARU_YKYJ_TaxItem> rows[] = {known,    summary, labourRow, stranger, bonusRow,
                                                empty,    known,   dated,     late,     summary.get()};
        IPtr<IColumnInfos> columns = m->GetColunms();
        ASSERT_GT(columns->Count(), 5);
        for (int c = 0; c < columns->Count(); ++c) {
            const std::string prop = columns->GetItem(c)->GetPropName();
            IPtr<IARU_YKYJ_ColumnTexts> texts = m->GetColumnTexts(c);
            ASSERT_TRUE(texts) << prop;
            for (const IPtr<IARU_YKYJ_TaxItem>& row : rows) {
                const std::string general = m->GetTextByColumn(row.get(), c);
                EXPECT_EQ(texts->GetColumnText(row.get()), general) << prop;
                const bool absent = prop.find('.') == std::string::npos && !row->HasProp(prop);
                EXPECT_EQ(texts->GetText(row.get(), "--"), absent ? "--" : general) << prop;
                ++cells;
            }
            // Many rows at a time (a nil among them): the whole set, its
            // first and last rows alone, none, each row's own text and
            // nothing written past the range.
            std::vector<IARU_YKYJ_TaxItem*> many;
            for (const IPtr<IARU_YKYJ_TaxItem>& row : rows) many.push_back(row.get());
            many.push_back(nullptr);
            const size_t n = many.size();
            const std::pair<size_t, size_t> ranges[] = {{0, n}, {0, 1}, {n - 1, 1}, {n - 2, 2}, {0, 0}, {n, 0}};
            for (const auto& [from, count] : ranges) {
                std::vector<std::string> bulk(count + 1, "untouched");
                texts->GetColumnTextsOf(many.data() + from, count, bulk.data());
                for (size_t i = 0; i < count; ++i)
                    EXPECT_EQ(bulk[i], texts->GetColumnText(many[from + i])) << prop << " row " << from + i;
                EXPECT_EQ(bulk[count], "untouched") << prop << " from " << from;
            }
        }
        EXPECT_EQ(m->GetColumnTexts(columns->Count()), nullptr);
        EXPECT_EQ(m->GetColumnTexts(-1), nullptr);

        // A row's texts at once, its record and parts read once: the columns
        // in order, then backwards with each twice (a part's columns apart,
        // the same column met again), a nil row among the rows.
        std::vector<int> inOrder, mixed;
        for (int c = 0; c < columns->Count(); ++c) inOrder.push_back(c);
        for (int c = columns->Count() - 1; c >= 0; --c) mixed.insert(mixed.end(), {c, (c * 7) % columns->Count()});
        for (const std::vector<int>* order : {&inOrder, &mixed}) {
            IPtr<IARU_YKYJ_RowTexts> rowTexts = m->GetRowTexts(*order);
            ASSERT_TRUE(rowTexts);
            ASSERT_EQ(rowTexts->Count(), order->size());
            std::vector<IARU_YKYJ_TaxItem*> each;
            for (const IPtr<IARU_YKYJ_TaxItem>& row : rows) each.push_back(row.get());
            each.push_back(nullptr);
            for (IARU_YKYJ_TaxItem* row : each) {
                std::vector<std::string> got(order->size(), "untouched");
                rowTexts->GetRowTexts(row, "--", got.data());
                for (size_t k = 0; k < order->size(); ++k)
                    EXPECT_EQ(got[k], m->GetColumnTexts((*order)[k])->GetText(row, "--"))
                        << columns->GetItem((*order)[k])->GetPropName() << " at " << k;
            }
        }
        EXPECT_EQ(m->GetRowTexts({0, columns->Count()}), nullptr);
        EXPECT_EQ(m->GetRowTexts({-1}), nullptr);
    }
    EXPECT_GT(cells, 13u * 8 * 10);
}

// A row's texts at once keep each part its columns name: the month's and the
// cumulative special additional deductions share their properties' names
// (the month's shown beside the cumulative here).
TEST_F(YKYJColumnTexts, ARowsTextsReadEachColumnsOwnPart) {
    IPtr<TARU_YKYJ_KindManager> wages = New<TARU_YKYJ_TaxItemManagerGZXJ>().get();
    ASSERT_EQ(wages->Init(), 0);
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "P1", [](IARU_YKYJ_TaxItem&) {}, 0);
    const char* const props[] = {"BQZXFJKC.ZNJYZC", "LJZXFJKC.ZNJYZC", "BQZXFJKC.ZFZJZC", "LJZXFJKC.ZFZJZC",
                                 "BQZXKC.JBYLAOBXF", "LJZXFJKC.ZNJYZC", "SRE", "BQZXFJKC.ZNJYZC"};
    const char* const values[] = {"1000", "3000", "1500", "4500", "12.5", "3000", "8000", "1000"};
    const char* const shown[] = {"1000.00", "3000.00", "1500.00", "4500.00", "12.50", "3000.00", "8000.00", "1000.00"};
    IPtr<IColumnInfos> columns = wages->GetColunms();
    for (const char* prop : {"BQZXFJKC.ZNJYZC", "BQZXFJKC.ZFZJZC"}) {
        IPtr<IColumnInfo> month = CreateColumnInfo();
        month->Assign(columns->GetItem(columns->IndexOfPropName("LJZXFJKC.ZNJYZC")).get());
        month->SetPropName(prop);
        wages->AddColumnInfo(month.get());
    }
    std::vector<int> indexes;
    for (size_t k = 0; k < std::size(props); ++k) {
        row->SetPropAsTextByName(props[k], values[k]);
        indexes.push_back(columns->IndexOfPropName(props[k]));
        ASSERT_GE(indexes.back(), 0) << props[k];
    }
    IPtr<IARU_YKYJ_RowTexts> texts = wages->GetRowTexts(indexes);
    ASSERT_TRUE(texts);
    std::vector<std::string> got(indexes.size());
    texts->GetRowTexts(row.get(), "--", got.data());
    for (size_t k = 0; k < std::size(props); ++k)
        EXPECT_EQ(got[k], shown[k]) << props[k];
}

// The column's way of showing a value, chosen once, is the general one's:
// codes by name (an unknown one empty), the summary number masked, a month
// in words, the annuity's one-off flag.
TEST_F(YKYJColumnTexts, ShownValuesAreTheGeneralTexts) {
    IPtr<TARU_YKYJ_KindManager> wages = New<TARU_YKYJ_TaxItemManagerGZXJ>().get();
    IPtr<TARU_YKYJ_KindManager> annuity = New<TARU_YKYJ_TaxItemManagerNJLQ>().get();
    ASSERT_EQ(wages->Init(), 0);
    ASSERT_EQ(annuity->Init(), 0);
    auto text = [](TARU_YKYJ_KindManager& m, IARU_YKYJ_TaxItem* row, const char* prop) {
        return m.GetColumnTexts(m.GetColunms()->IndexOfPropName(prop))->GetColumnText(row);
    };
    IPtr<IARU_YKYJ_TaxItem> known = Row(*wages, "P1", [](IARU_YKYJ_TaxItem& r) { r.SetSRE(Currency::FromRaw(-12345600)); }, 1);
    IPtr<IARU_YKYJ_TaxItem> stranger = Row(*wages, "NOBODY",
                                           [](IARU_YKYJ_TaxItem& r) {
                                               r.SetZZLX("ZZ");
                                               r.SetZZHM("HZSB0000000000");
                                           },
                                           0);
    EXPECT_EQ(text(*wages, known.get(), "ZZLX"), "居民身份证");
    EXPECT_EQ(text(*wages, known.get(), "ZZHM"), "110105194912310025");
    EXPECT_EQ(text(*wages, known.get(), "GH"), "0001");
    EXPECT_EQ(text(*wages, known.get(), "SDXM"), wages->GetTextByPropName(known.get(), "SDXM"));
    EXPECT_FALSE(text(*wages, known.get(), "SDXM").empty());
    EXPECT_EQ(text(*wages, known.get(), "QSRQ"), "2021-03-01");
    EXPECT_EQ(text(*wages, known.get(), "SRE"), "-1234.56");
    // The dates and amounts written without the general writers, pinned.
    known->SetQSRQ(TDate(44256.75));
    known->SetZZRQ(TDate(2958465.0));
    known->SetSRE(Currency::FromRaw(-50));
    EXPECT_EQ(text(*wages, known.get(), "QSRQ"), "2021-03-01");
    EXPECT_EQ(text(*wages, known.get(), "ZZRQ"), "9999-12-31");
    EXPECT_EQ(text(*wages, known.get(), "SRE"), "-0.01");
    known->SetSRE(Currency::FromRaw(-49));
    EXPECT_EQ(text(*wages, known.get(), "SRE"), "0.00");
    known->SetSRE(Currency::FromRaw(9999999999995));
    EXPECT_EQ(text(*wages, known.get(), "SRE"), "1000000000.00");
    EXPECT_EQ(text(*wages, stranger.get(), "ZZLX"), "");
    EXPECT_EQ(text(*wages, stranger.get(), "ZZHM"), "") << "the summary rows' number is not shown";

    IPtr<IARU_YKYJ_TaxItem> paid = Row(*annuity, "P1", [](IARU_YKYJ_TaxItem& r) {
        r.SetPropAsTextByName("SFYCXLQ", "1");
    }, 0);
    EXPECT_EQ(text(*annuity, paid.get(), "SFYCXLQ"), "是");
    paid->SetPropAsTextByName("SFYCXLQ", "0");
    EXPECT_EQ(text(*annuity, paid.get(), "SFYCXLQ"), "否");
    paid->SetPropAsTextByName("SFYCXLQ", "-1");
    EXPECT_EQ(text(*annuity, paid.get(), "SFYCXLQ"), "");
    EXPECT_EQ(text(*annuity, paid.get(), "SDXM"), "年金领取");
}

// The grid keeps a column's texts for its life: a code column gives the
// names the dictionaries give now. An identity type shows empty once its
// dictionary is cleared, by name again after the dictionary's own reload,
// and after a month's switch, which drops the dictionary the column held
// (cleared again before it) for a new one; unknown and empty codes show
// empty, each time asked.
TEST_F(YKYJColumnTexts, CodeColumnsFollowTheDictionariesAcrossReloads) {
    IPtr<TARU_YKYJ_KindManager> wages = New<TARU_YKYJ_TaxItemManagerGZXJ>().get();
    ASSERT_EQ(wages->Init(), 0);
    auto nothing = [](IARU_YKYJ_TaxItem&) {};
    const IPtr<IARU_YKYJ_TaxItem> rows[] = {
        Row(*wages, "P1", nothing, 0),
        Row(*wages, "NOBODY", [](IARU_YKYJ_TaxItem& r) { r.SetZZLX("ZZ"), r.SetSDXM("9898"); }, 1),
        Row(*wages, "NOBODY", [](IARU_YKYJ_TaxItem& r) { r.SetZZLX(""), r.SetSDXM(""); }, 2),
        Row(*wages, "P1", nothing, 3),
    };
    IPtr<IColumnInfos> columns = wages->GetColunms();
    std::vector<std::pair<int, IPtr<IARU_YKYJ_ColumnTexts>>> coded;
    for (const char* prop : {"ZZLX", "SDXM", "SYGS"}) {
        const int c = columns->IndexOfPropName(prop);
        ASSERT_GE(c, 0) << prop;
        coded.emplace_back(c, wages->GetColumnTexts(c));
    }
    IPtr<IARU_YKYJ_ColumnTexts> types = coded[0].second;
    // A screen asked twice: the second from what the columns kept.
    auto screens = [&](const char* when) {
        for (int round = 0; round < 2; ++round)
            for (const auto& [c, texts] : coded)
                for (const IPtr<IARU_YKYJ_TaxItem>& row : rows)
                    EXPECT_EQ(texts->GetColumnText(row.get()), wages->GetTextByColumn(row.get(), c))
                        << when << ' ' << columns->GetItem(c)->GetPropName() << ' ' << row->GetNSRID();
        for (size_t i = 0; i < 2; ++i) {  // the codes the odd rows set: unknown, then empty
            EXPECT_EQ(coded[i].second->GetColumnText(rows[1].get()), "") << when;
            EXPECT_EQ(coded[i].second->GetColumnText(rows[2].get()), "") << when;
        }
    };

    EXPECT_EQ(types->GetColumnText(rows[0].get()), "居民身份证");
    EXPECT_FALSE(coded[1].second->GetColumnText(rows[0].get()).empty());
    screens("first");
    IPtr<IZZLXCodeDict> held = GetCodeDictService()->GetZZLXCodeDict();
    held->Clear();
    EXPECT_EQ(types->GetColumnText(rows[3].get()), "");
    screens("cleared");
    ASSERT_EQ(held->UpdateDict(0), 0);
    EXPECT_EQ(types->GetColumnText(rows[3].get()), "居民身份证");
    screens("reloaded in place");
    held->Clear();
    EXPECT_EQ(types->GetColumnText(rows[0].get()), "");
    ASSERT_TRUE(GetGlobalSystemBusinessInfo()->SwitchSDYF("202104", nullptr));
    EXPECT_NE(GetCodeDictService()->GetZZLXCodeDict(), held);
    EXPECT_EQ(types->GetColumnText(rows[0].get()), "居民身份证");
    screens("after the month's switch");
}

}  // namespace
}  // namespace kv::test
