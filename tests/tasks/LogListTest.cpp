#include "tasks/LogList.h"

#include <atomic>
#include <sstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

class LogListTest : public ::testing::Test {
protected:
    static std::vector<std::string> Texts(const TLogList& log)
    {
        std::vector<std::string> texts;
        for (const TLogListItem& entry : log.Entries())
            texts.push_back(entry.Text);
        return texts;
    }
};

} // namespace

TEST_F(LogListTest, AddKeepsTheNewestWithinTheLimit)
{
    TLogList log;
    log.SetLineMax(3);
    const TDateTime before = NowDateTime();
    for (const char* text : {"1", "2", "3"})
        log.Add(2, text);
    log.Add(4, "4");
    const TLogListItem added = log.Items(log.Count() - 1);
    EXPECT_EQ(added.Code, 4);
    EXPECT_EQ(added.Text, "4");
    EXPECT_GE(added.Time, before);
    EXPECT_LE(added.Time, NowDateTime());
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"2", "3", "4"}));

    // A negative limit compares as a huge unsigned number: nothing is dropped.
    log.SetLineMax(-1);
    log.Add(0, "5");
    EXPECT_EQ(log.Count(), 4);
}

TEST_F(LogListTest, ReadsAndWritesLogItems)
{
    pugi::xml_document doc;
    doc.load_string(R"(<LogList>
  <LogItem><Code>5</Code><Time>45000,5</Time><Text>reply</Text></LogItem>
  <Other><Code>word</Code><Time>soon</Time><Text>odd</Text><Extra/></Other>
  <LogItem><Text>only text</Text></LogItem>
</LogList>)");

    TLogList log;
    log.Add(1, "already here");
    log.ReadFromNode(doc.document_element());
    ASSERT_EQ(log.Count(), 4);
    EXPECT_EQ(log.Items(0).Text, "already here");
    const struct {
        int code;
        double time;
        const char* text;
    } expected[] = {{5, 45000.5, "reply"}, {0, 0, "odd"}, {0, 0, "only text"}};
    for (int i = 0; i < 3; ++i) {
        const TLogListItem entry = log.Items(i + 1);
        EXPECT_EQ(entry.Code, expected[i].code) << i;
        EXPECT_EQ(entry.Time.Value, expected[i].time) << i;
        EXPECT_EQ(entry.Text, expected[i].text) << i;
    }

    pugi::xml_document out;
    log.WriteToNode(out.append_child("LogList"));
    const pugi::xml_node item = out.first_child().child("LogItem").next_sibling("LogItem");
    EXPECT_STREQ(item.first_child().name(), "Code");
    EXPECT_STREQ(item.first_child().next_sibling().name(), "Time");
    EXPECT_STREQ(item.last_child().name(), "Text");
    EXPECT_STREQ(item.child_value("Time"), "45000.5");

    TLogList copy;
    copy.ReadFromNode(out.first_child());
    ASSERT_EQ(copy.Count(), log.Count());
    EXPECT_EQ(copy.Items(2).Text, "odd");
    EXPECT_NEAR(copy.Items(0).Time.Value, log.Items(0).Time.Value, 1e-9); // 15 digits: under 0.1 ms
}

TEST_F(LogListTest, PasswordsOfLinksNeverReachTheLog)
{
    pugi::xml_document doc;
    doc.load_string("<LogList><LogItem><Text>Open ftp://u:old@h/f</Text></LogItem></LogList>");
    TLogList log;
    log.ReadFromNode(doc.document_element());
    log.Add(2, "Start download ftp://user:pw@host/f");
    EXPECT_EQ(log.Items(log.Count() - 1).Text, "Start download ftp://user:***@host/f");

    pugi::xml_document out;
    log.WriteToNode(out.append_child("LogList"));
    std::ostringstream saved;
    out.save(saved);
    EXPECT_EQ(saved.str().find("pw@"), std::string::npos) << saved.str();
    EXPECT_EQ(saved.str().find("old@"), std::string::npos) << saved.str();
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Open ftp://u:***@h/f", "Start download ftp://user:***@host/f"}));
}

TEST_F(LogListTest, AFileMayHoldMoreThanTheLimit)
{
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("LogList");
    for (const char* text : {"a", "b", "c", "d", "e"})
        list.append_child("LogItem").append_child("Text").text().set(text);

    TLogList log;
    log.SetLineMax(3);
    log.ReadFromNode(list);
    EXPECT_EQ(log.Count(), 5);
    log.Add(0, "f"); // one entry goes per Add, however many are over
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"b", "c", "d", "e", "f"}));
}

TEST_F(LogListTest, WorkersAddWhileTheMainThreadWalks)
{
    constexpr int kPerWorker = 2000;
    TLogList log;
    std::atomic<bool> done{false};
    auto worker = [&log](int code) {
        for (int i = 0; i < kPerWorker; ++i) {
            // A writer may hold the lock around its Add: the lock is re-entrant.
            TLogListLock lock(log);
            log.Add(code, std::to_string(i));
        }
    };
    std::atomic<int> walks{0};
    std::thread reader([&] {
        while (!done) {
            TLogListLock lock(log);
            const int count = log.Count();
            for (int i = 0; i < count; ++i)
                ASSERT_FALSE(log.Items(i).Text.empty());
            ++walks;
        }
    });
    log.SetLineMax(100000);
    // The writers start once the reader walks, however busy the machine.
    while (walks == 0)
        std::this_thread::yield();
    std::thread first(worker, 1);
    std::thread second(worker, 2);
    first.join();
    second.join();
    done = true;
    reader.join();

    ASSERT_EQ(log.Count(), 2 * kPerWorker);
    // Each worker's entries keep their order.
    int next[3] = {0, 0, 0};
    for (const TLogListItem& entry : log.Entries())
        EXPECT_EQ(entry.Text, std::to_string(next[entry.Code]++));
}
