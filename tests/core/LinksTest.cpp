#include "core/Links.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LinksTest, LinkTypeByPrefix)
{
    struct Case {
        const char* Text;
        int Type;
    };
    const Case cases[] = {
        {"HTTPS://x/y", 2}, {"http://x", 2}, {"Http://", 2}, {"Ftp://h/f", 1},
        {"c:\\x", 0}, {"Z:\\", 0}, {"\\\\srv\\share\\f", 0}, {"\\\\", 0},
        {"/home/u/f", 0}, {"/", 0},
        {"x:/y", -1}, {"c:", -1}, {"c:x", -1}, {"1:\\x", -1}, {"relative\\file", -1},
        {"home/u/f", -1}, {"\\single", -1}, {"ftp:/h", -1}, {"httpx://h", -1},
        {"smb://srv/share", -1}, {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLinkType(c.Text), c.Type) << c.Text;
}

TEST(LinksTest, SplitsNameDirBaseAndExtension)
{
    struct Case {
        const char* Text;
        const char* Name;
        const char* Dir;
        const char* Base;
        const char* Extension;
    };
    const Case cases[] = {
        {"C:\\dir\\file", "file", "C:\\dir", "file", ""},
        {"C:\\file", "file", "C:\\", "file", ""},
        {"C:file", "file", "C:", "file", ""},
        {"\\\\srv\\share\\f", "f", "\\\\srv\\share", "f", ""},
        {"\\\\srv", "srv", "\\\\", "srv", ""},
        {"ftp://h/pub/f.zip", "f.zip", "ftp://h/pub", "f", "zip"},
        {"/home/u/f.txt", "f.txt", "/home/u", "f", "txt"},
        {"/f", "f", "/", "f", ""},
        {"C:\\dl\\", "", "C:\\dl", "", ""},
        {"f", "f", "", "f", ""},
        {"archive.tar.gz", "archive.tar.gz", "", "archive.tar", "gz"},
        {"C:\\my.dir\\file", "file", "C:\\my.dir", "file", ""},
        {".profile", ".profile", "", "", "profile"},
        {"name.", "name.", "", "name", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractName(c.Text), c.Name) << c.Text;
        EXPECT_EQ(ExtractDir(c.Text), c.Dir) << c.Text;
        EXPECT_EQ(ExtractBaseName(c.Text), c.Base) << c.Text;
        EXPECT_EQ(ExtractExtension(c.Text), c.Extension) << c.Text;
    }
}

TEST(LinksTest, HostNameAndAddress)
{
    struct Case {
        const char* Text;
        const char* Name;
        const char* Address;
    };
    const Case cases[] = {
        {"\\\\srv", "srv", "\\\\srv"},
        {"\\\\srv\\share\\f", "srv", "\\\\srv\\"},
        {"C:\\x", "", ""},
        {"/home/u/f", "", ""},
        {"ftp://h:2121/p", "h", "ftp://h"},
        {"HTTP://User:pw@Host.example/x?y", "Host.example", "HTTP://Host.example"},
        {"http://[::1]:8080/x", "::1", "http://[::1]"},
        {"file:///tmp/x", "", ""},
        {"http://h:99999/", "", ""},
        {"relative\\file", "", ""},
        {"\\", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractHostName(c.Text), c.Name) << c.Text;
        EXPECT_EQ(ExtractHostAddress(c.Text), c.Address) << c.Text;
    }
}

TEST(LinksTest, CrackLinkSplitsEveryPart)
{
    struct Case {
        const char* Link;
        const char* Scheme;
        const char* Host;
        int Port;
        const char* Path;
        const char* User;      // "-" when the link has no user part
        const char* Password;
    };
    const Case cases[] = {
        {"ftp://h", "ftp", "h", 21, "/", "-", "-"},
        {"http://h/a/b", "http", "h", 80, "/a/b", "-", "-"},
        {"HTTPS://h/", "HTTPS", "h", 443, "/", "-", "-"},
        {"gopher://h/x", "gopher", "h", 0, "/x", "-", "-"},
        {"ftp://h:2121/pub", "ftp", "h", 2121, "/pub", "-", "-"},
        {"http://h:/x", "http", "h", 80, "/x", "-", "-"},
        {"ftp://user:pass@h:21/f", "ftp", "h", 21, "/f", "user", "pass"},
        {"ftp://user@h/f", "ftp", "h", 21, "/f", "user", ""},
        {"ftp://us%20er:p%40ss@h/f", "ftp", "h", 21, "/f", "us er", "p@ss"},
        {"ftp://u:p@ss@h/f", "ftp", "h", 21, "/f", "u", "p@ss"},
        {"http://h/a%20b/c%2Fd?q=%20#frag", "http", "h", 80, "/a b/c/d", "-", "-"},
        {"http://h?q=1", "http", "h", 80, "/", "-", "-"},
        {"http://h/a%zz%4", "http", "h", 80, "/a%zz%4", "-", "-"},
        {"http://h/a%00b", "http", "h", 80, "/a%00b", "-", "-"},
        {"http://[fe80::1]:8080/x", "http", "fe80::1", 8080, "/x", "-", "-"},
        {"https://[::1]/", "https", "::1", 443, "/", "-", "-"},
        {"http://h:65535/", "http", "h", 65535, "/", "-", "-"},
        // An FTP link has no query or fragment: they are part of the file's name.
        {"ftp://h/in/report#1.txt", "ftp", "h", 21, "/in/report#1.txt", "-", "-"},
        {"ftp://u:p?#w@h/a?b%23c", "ftp", "h", 21, "/a?b#c", "u", "p?#w"},
    };
    for (const Case& c : cases) {
        TLinkParts parts{"old", "old", 7, "old", "-", "-"};
        ASSERT_TRUE(CrackLink(c.Link, parts)) << c.Link;
        EXPECT_EQ(parts.Scheme, c.Scheme) << c.Link;
        EXPECT_EQ(parts.Host, c.Host) << c.Link;
        EXPECT_EQ(parts.Port, c.Port) << c.Link;
        EXPECT_EQ(parts.Path, c.Path) << c.Link;
        EXPECT_EQ(parts.User, c.User) << c.Link;
        EXPECT_EQ(parts.Password, c.Password) << c.Link;
    }
}

TEST(LinksTest, CrackLinkFailureKeepsEveryPart)
{
    const std::string longHost(257, 'h');
    const std::string longPath = "/" + std::string(2048, 'p');
    const std::string longExtra = "?" + std::string(2048, 'q');
    const std::string longUser(129, 'u');
    const std::string longScheme(33, 's');
    const std::string failures[] = {
        "", "h/x", "/home/u/f", "C:\\x", "\\\\srv\\share", "ftp:/h", "://h", "1ftp://h",
        "ftp://h:99999/", "ftp://h:0/", "ftp://h:-1/", "ftp://h:2a/", "ftp://h:1:2/",
        "http://[::1/", "http://[::1]x/", "http://[host]/", "http://h h/",
        "http://" + longHost + "/", "http://h" + longPath, "http://h/" + longExtra,
        "ftp://" + longUser + "@h/", "ftp://u:" + longUser + "@h/", longScheme + "://h/", "ftp://h?x/f",
    };
    for (const std::string& link : failures) {
        TLinkParts parts{"s", "h", 1, "/p", "pw", "u"};
        EXPECT_FALSE(CrackLink(link, parts)) << link;
        EXPECT_EQ(parts.Scheme, "s");
        EXPECT_EQ(parts.Host, "h");
        EXPECT_EQ(parts.Port, 1);
        EXPECT_EQ(parts.Path, "/p");
        EXPECT_EQ(parts.Password, "pw");
        EXPECT_EQ(parts.User, "u");
    }
    // The longest parts that still fit.
    const std::string fits[] = {
        "http://" + std::string(256, 'h') + "/", "http://h/" + std::string(2047, 'p'),
        "http://h/?" + std::string(2047, 'q'), "ftp://" + std::string(128, 'u') + "@h/",
        std::string(32, 's') + "://h/",
    };
    for (const std::string& link : fits) {
        TLinkParts parts;
        EXPECT_TRUE(CrackLink(link, parts)) << link;
    }
}

TEST(LinksTest, TrailingDelimiters)
{
    struct Case {
        const char* Text;
        const char* Included;
        const char* Excluded;
    };
    const Case cases[] = {
        {"ftp://h/pub", "ftp://h/pub/", "ftp://h/pub"},
        {"C:\\dl", "C:\\dl\\", "C:\\dl"},
        {"C:\\dl\\", "C:\\dl\\", "C:\\dl"},
        {"C:\\dl\\\\", "C:\\dl\\\\", "C:\\dl\\"},
        {"/home/u", "/home/u/", "/home/u"},
        {"/", "/", ""},
        {"\\\\srv\\share/", "\\\\srv\\share/", "\\\\srv\\share"},
        {"", "\\", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncludeTrailingDelimiter(c.Text), c.Included) << c.Text;
        EXPECT_EQ(ExcludeTrailingDelimiter(c.Text), c.Excluded) << c.Text;
    }
    EXPECT_EQ(DelimiterFor("\\\\srv\\share"), "\\");
    EXPECT_EQ(DelimiterFor("\\\\srv/share"), "/");

    const std::string text = "a\\é/";  // "é" takes two bytes
    EXPECT_FALSE(IsDelimiterAt(text, 0));
    EXPECT_FALSE(IsDelimiterAt(text, 1));
    EXPECT_TRUE(IsDelimiterAt(text, 2));
    EXPECT_FALSE(IsDelimiterAt(text, 3));
    EXPECT_TRUE(IsDelimiterAt(text, text.size()));
    EXPECT_FALSE(IsDelimiterAt(text, text.size() + 1));
}

TEST(LinksTest, DecodeLinkUpToQuery)
{
    struct Case {
        const char* Text;
        const char* Decoded;
    };
    const Case cases[] = {
        {"ftp://h/a%20b", "ftp://h/a b"},
        {"http://h/a%20b?q=%20", "http://h/a b?q=%20"},
        {"http://h/a%20b#x%20y", "http://h/a b#x%20y"},
        {"HTTPS://h/%D0%96%c3%a4", "HTTPS://h/Жä"},
        {"http://h/%zz%4", "http://h/%zz%4"},
        {"http://h/%", "http://h/%"},
        {"http://h/a%00b", "http://h/a%00b"},
        {"http://h/%2541", "http://h/%41"},
        {"ftp://h/a%20b?c%20d#e%25", "ftp://h/a b?c d#e%"},
        {"C:\\a%20b", "C:\\a%20b"},
        {"/home/a%20b", "/home/a%20b"},
        {"\\\\srv\\a%20b", "\\\\srv\\a%20b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLink(c.Text), c.Decoded) << c.Text;
}

TEST(LinksTest, DecodeLinkKeepsAllOfALongLink)
{
    std::string encoded = "http://h/";
    std::string decoded = encoded;
    while (encoded.size() < 10000) {
        encoded += "%41b";
        decoded += "Ab";
    }
    encoded += "?q=%41";
    decoded += "?q=%41";
    EXPECT_EQ(DecodeLink(encoded), decoded);
}

TEST(LinksTest, FileNamesOfPathsAndLinks)
{
    struct Case {
        const char* Text;
        const char* Name;
    };
    const Case cases[] = {
        {"ftp://host/pub/a.zip", "a.zip"},
        {"ftp://host/pub/dir/", "dir"},
        {"\\\\srv\\share\\d\\f.txt", "f.txt"},
        {"/home/u/a%20b.txt", "a%20b.txt"},
        {"C:\\dl\\", "dl"},
        {"http://h/d/Gr%C3%BC%C3%9Fe%20aus%20K%C3%B6ln.bin", "Grüße aus Köln.bin"},
        {"https://h/big.bin?token=a%20b&x=1", "big.bin"},
        {"https://h/files/?name=x.bin", "files"},
        {"http://h/a%20b.txt#part", "a b.txt"},
        {"http://u:p@h:8080/12:30.txt", "12:30.txt"},
        {"http://h/a%2F..%2Fb%5Cc", "a_.._b_c"},
        {"ftp://h/in/report%231.txt", "report#1.txt"},
        {"ftp://h/in/report#1?.txt", "report#1?.txt"},
        {"ftp://h/in/a%2520b", "a%20b"},
        {"http://example.org/", "example.org"},
        {"http://example.org?q=1", "example.org"},
        {"ftp://u:pw@example.org//", "example.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractFileName(c.Text), c.Name) << c.Text;

    // A name joined into a link comes back whole, from the link and from its path.
    for (const char* name : {"report#1.txt", "a%20b?.txt", "12:30 x.bin", "Grüße.bin"}) {
        const std::string link = AppendFileName("ftp://h/in/", name);
        EXPECT_EQ(ExtractFileName(link), name) << link;
        TLinkParts parts;
        ASSERT_TRUE(CrackLink(link, parts)) << link;
        EXPECT_EQ(parts.Path, std::string("/in/") + name) << link;
        EXPECT_EQ(ExtractDir(link), "ftp://h/in") << link;
    }
    EXPECT_EQ(AppendFileName("ftp://h/in", "a#b"), "ftp://h/in/a%23b");
    EXPECT_EQ(AppendFileName("/dl", "a#b%20"), "/dl/a#b%20");
    EXPECT_EQ(AppendFileName("\\\\srv\\in", "a?b"), "\\\\srv\\in\\a?b");
}

TEST(LinksTest, RequestLinksEscapeWhatARequestLineCannotCarry)
{
    struct Case {
        const char* Link;
        const char* Request;
    };
    const Case cases[] = {
        {"http://h/a b.bin", "http://h/a%20b.bin"},
        {"http://h/a%20b c.bin?q=x y&r=%41#f g", "http://h/a%20b%20c.bin?q=x%20y&r=%41#f%20g"},
        {"https://h:8443/Köln/\"<>{}|^`[1].txt", "https://h:8443/K%C3%B6ln/%22%3C%3E%7B%7D%7C%5E%60%5B1%5D.txt"},
        {"http://h/100%/%zz%4", "http://h/100%25/%25zz%254"},
        {"http://h/tab\there\n", "http://h/tab%09here%0A"},
        {"http://u s:p@ss w@h/x y", "http://u%20s:p%40ss%20w@h/x%20y"},
        {"http://[::1]:8080/a b", "http://[::1]:8080/a%20b"},
        {"http://h?q=a b", "http://h?q=a%20b"},
        {"http://h/plain/path.bin?a=1&b=%2F", "http://h/plain/path.bin?a=1&b=%2F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestLink(c.Link), c.Request) << c.Link;
}

TEST(LinksTest, PasswordsOfLinksAreMaskedInAnyText)
{
    struct Case {
        const char* Text;
        const char* Masked;
    };
    const Case cases[] = {
        {"ftp://user:pw@host/f", "ftp://user:***@host/f"},
        {"Start download ftp://u:p@ss@h:21/a:b@c then http://v:q@k?x=1 done",
         "Start download ftp://u:***@h:21/a:b@c then http://v:***@k?x=1 done"},
        {"\"https://u:secret@h\"", "\"https://u:***@h\""},
        {"ftp://user@host/f, ftp://user:@host/f", "ftp://user@host/f, ftp://user:@host/f"},
        {"ftp://host/a:b@c and C:\\x:y@z", "ftp://host/a:b@c and C:\\x:y@z"},
        {"time 12:30 user@mail", "time 12:30 user@mail"},
        {"ends with ftp://u:p@", "ends with ftp://u:***@"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskLinkPasswords(c.Text), c.Masked) << c.Text;
}

TEST(LinksTest, ExtensionListMatching)
{
    struct Case {
        const char* Name;
        const char* List;
        bool Matches;
    };
    const Case cases[] = {
        {"page.HTM", "txt htm html", true},
        {"a.txt.bak", "txt", false},
        {"a.txt.bak", "txt bak", true},
        {"readme", "txt", false},
        {"a.txt", "", false},
        {"a.txt", " \t\r\n ", false},
        {"a.txt", "\"\" txt", true},
        {"a.TXT", "\ttxt\n", true},
        {"a.tx", "txt", false},
        {"a.txtx", "txt", false},
        {"ÄRGER.ÜBER", "über", true},
        {"song.mp3", "mp?", true},
        {"song.mp", "mp?", false},
        {"pic.jpeg", "jp*g", true},
        {"pic.jpg", "jp*g", true},
        {"a.doc1", "doc[0-9]", true},
        {"a.docx", "doc[0-9]", false},
        {"a.docx", "doc[!0-9]", true},
        {"a.doc7", "doc[!0-9]", false},
        {"a.R01", "r[0-9][0-9]", true},
        {"a.c", "[abc]", true},
        {"a.]", "[]x]", true},
        {"a.[x", "[x", true},
        {"a.my ext", "\"my ext\"", true},
        {"a.my ext", "my ext", false},
        {"a.ext", "\" ext \"", true},
        {"a.my ext", "foo\"my ext\"", false},
        {"a.foomy ext", "foo\"my ext\"", true},
        {"a.tar.gz", "tar.gz", true},
        {"anything", "*", false},
        {"a.b", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesExtensionList(c.Name, c.List), c.Matches) << c.Name << " / " << c.List;
}

} // namespace
