// File names with characters that links treat specially, logins written into links, and
// links that a request line cannot carry as they are, against real servers.

#include "config/Options.h"
#include "core/MessageCatalogue.h"
#include "support/FtpServer.h"
#include "support/NginxServer.h"
#include "support/TaskFakes.h"
#include "support/TempDir.h"
#include "tasks/TaskItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class LinkNamesFtp : public TFtpTest {
protected:
    TTaskBed Bed{TBedClock::Real};
    TTempDir Local;

    // Entries that name the links.
    void SetUp() override
    {
        TFtpTest::SetUp();
        for (const char* id : {"sStartDownload", "sReadStreamOpened", "sWriteStreamOpened"})
            SetMessageText(id, std::string(id) + " %s");
    }
    void TearDown() override { ClearMessageTexts(); }

    // "ftp://user:password@127.0.0.1:PORT" + the user's folder + "/" + relative.
    std::string UserLink(const std::string& relative) const
    {
        return "ftp://" + Server().UserName() + ":" + Server().Password() + "@127.0.0.1:" +
               std::to_string(Server().Port()) + Server().UserDir().string() + "/" + relative;
    }
};

class LinkNamesHttp : public TNginxTest {
protected:
    TTaskBed Bed{TBedClock::Real};
};

bool LogNames(const TTaskItem& task, const std::string& text)
{
    const std::vector<std::string> lines = TTaskBed::LogLines(task);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

TEST_F(LinkNamesFtp, UploadsReachTheServerUnderTheirExactNames)
{
    const fs::path incoming = Server().AnonDir() / "incoming";
    // What a name cut at "#" or "?", or decoded once too often, would hit.
    for (const char* other : {"report", "why", "a b.txt"})
        WriteFileBytes(incoming / other, "unrelated");
    Options().AlraedyInDiskWhatToDo = efStop;  // an existing file is never written
    for (const char* name : {"report#1.txt", "why?.txt", "a%20b.txt"}) {
        SCOPED_TRACE(name);
        WriteFileBytes(Local.File(name), name);
        TTaskItem& task = Bed.AddTask(Local.File(name), Server().AnonLink("incoming/"));
        ASSERT_TRUE(Bed.RunOnce(task));
        ASSERT_EQ(task.State(), stateCompleted);
        EXPECT_EQ(ReadFileBytes(incoming / name), name);
    }
    for (const char* other : {"report", "why", "a b.txt"})
        EXPECT_EQ(ReadFileBytes(incoming / other), "unrelated") << other;

    // The existence check and the new name test the exact name too.
    Options().AlraedyInDiskWhatToDo = efRename;
    TTaskItem& again = Bed.AddTask(Local.File("report#1.txt"), Server().AnonLink("incoming/"));
    ASSERT_TRUE(Bed.RunOnce(again));
    ASSERT_EQ(again.State(), stateCompleted);
    EXPECT_EQ(again.Name(), "report#1[1].txt");
    EXPECT_EQ(ReadFileBytes(incoming / "report#1[1].txt"), "report#1.txt");
}

TEST_F(LinkNamesFtp, LoginOfTheLinkServesATaskWithoutOneAndIsNeverLogged)
{
    const std::string bytes = RandomBytes(20000, 7);
    WriteFileBytes(Server().UserDir() / "Grüße aus Köln.bin", bytes);
    TTaskItem& download = Bed.AddTask(UserLink("Gr%C3%BC%C3%9Fe%20aus%20K%C3%B6ln.bin"), Local.File("in"));
    ASSERT_TRUE(Bed.RunOnce(download));
    ASSERT_EQ(download.State(), stateCompleted);
    EXPECT_EQ(download.Name(), "Grüße aus Köln.bin");
    EXPECT_TRUE(ReadFileBytes(Local.Path() / "in" / "Grüße aus Köln.bin") == bytes);

    WriteFileBytes(Local.File("up.bin"), bytes);
    TTaskItem& upload = Bed.AddTask(Local.File("up.bin"), UserLink(""));
    ASSERT_TRUE(Bed.RunOnce(upload));
    ASSERT_EQ(upload.State(), stateCompleted);
    EXPECT_TRUE(ReadFileBytes(Server().UserDir() / "up.bin") == bytes);

    for (const TTaskItem* task : {&download, &upload}) {
        EXPECT_TRUE(LogNames(*task, Server().UserName() + ":***@"));
        EXPECT_FALSE(LogNames(*task, Server().Password()));
    }
}

TEST_F(LinkNamesHttp, BlanksAndEscapesInWebLinksFetchAndNameTheFile)
{
    const std::string bytes = RandomBytes(30000, 8);
    WriteFileBytes(Server().DocRoot() / "dir a" / "Grüße aus Köln.bin", bytes);
    const std::string encoded = "/dir%20a/Gr%C3%BC%C3%9Fe%20aus%20K%C3%B6ln.bin";
    struct TCase {
        std::string Link;
        std::string Request;  // the path and query the server was asked for
    };
    const TCase cases[] = {
        {Server().HttpUrl("dir a/Grüße aus Köln.bin"), encoded},
        {Server().HttpUrl(encoded.substr(1) + "?token=a%20b&x=1"), encoded + "?token=a%20b&x=1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Link);
        TTempDir dest;
        const std::size_t mark = Server().AccessLog().size();
        TTaskItem& task = Bed.AddTask(c.Link, dest.Path().string());
        ASSERT_TRUE(Bed.RunOnce(task));
        ASSERT_EQ(task.State(), stateCompleted);
        EXPECT_EQ(task.Name(), "Grüße aus Köln.bin");
        EXPECT_TRUE(ReadFileBytes(dest.Path() / "Grüße aus Köln.bin") == bytes);
        const std::vector<std::string> requests = Server().AccessLog();
        ASSERT_GT(requests.size(), mark);
        EXPECT_EQ(requests[mark].substr(0, requests[mark].find('|')), "GET " + c.Request + " HTTP/1.1");
    }
}
