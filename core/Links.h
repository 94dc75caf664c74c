#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Sources and destinations are plain strings: drive paths (C:\dir\f), absolute POSIX
// paths (/home/u/f), share paths (\\srv\share\f), FTP links and HTTP(S) links. These
// functions classify, split, join and decode such strings without touching the network
// or the file system. "\" and "/" delimit paths; the colon also ends the last component.

// Classification.
bool IsDrivePath(std::string_view s);   // "c:\..."
bool IsLocalPath(std::string_view s);   // "c:\..." or "/..."
bool IsUNCPath(std::string_view s);
bool IsFTPLink(std::string_view s);
bool IsHTTPLink(std::string_view s);    // http:// or https://
// The kinds of string that GetLinkType tells apart.
enum TLinkType : int {
    ltNone = -1,   // anything else
    ltFile = 0,    // a local path or a share path
    ltFTP = 1,
    ltHTTP = 2,    // http:// or https://
};
TLinkType GetLinkType(std::string_view s);
// True when fileName matches "*." + one of the words of list, ignoring case. Words are
// separated by blanks and control characters; a double-quoted word may hold blanks. The
// words may use the wildcards "*", "?", "[set]" and "[!set]" (sets may hold ranges a-z).
bool MatchesExtensionList(std::string_view fileName, std::string_view list);
// True when name matches mask ignoring case, with the wildcards above.
bool MatchesFileMask(std::string_view name, std::string_view mask);
// False when a "[" of mask opens a set that never closes.
bool IsWellFormedMask(std::string_view mask);

// Splitting.
std::string ExtractName(std::string_view s);
std::string ExtractDir(std::string_view s);
std::string ExtractBaseName(std::string_view s);
std::string ExtractExtension(std::string_view s);
std::string ExtractHostName(std::string_view s);
std::string ExtractHostAddress(std::string_view s);

// The name of the file that s stands for, as a copy of it is named: for an FTP or HTTP link
// the last segment of its path with its escapes decoded (a web link's path ends before its
// query and fragment; a decoded "/" or "\" becomes "_"; a link without a path gives its
// host); for any other string ExtractName. One trailing delimiter is ignored.
std::string ExtractFileName(std::string_view s);

// The parts of a link as CrackLink returns them.
struct TLinkParts {
    std::string Scheme;
    std::string Host;      // an IPv6 address without its brackets
    std::uint16_t Port = 0;
    std::string Path;      // starts with "/", escapes decoded, no query or fragment
    std::string Password;
    std::string User;
};

// Splits "scheme://[user[:password]@]host[:port][/path][?query][#fragment]" into parts.
// FTP links have no query or fragment: a "?" or "#" in them belongs to the path. The port
// is the scheme's default (21 ftp, 80 http, 443 https, 0 others) when the link names none.
// User and password are written only when the link has a user part. Returns false, leaving
// every part as it was, when the link cannot be split or a part is too long.
bool CrackLink(std::string_view link, TLinkParts& parts);

// Joining. Positions count from 1.
std::string DelimiterFor(std::string_view s);
bool IsDelimiterAt(std::string_view s, std::size_t i);
std::string IncludeTrailingDelimiter(std::string_view s);
std::string ExcludeTrailingDelimiter(std::string_view s);
// folder + delimiter + name. Joined into a link the name is escaped, so that the link's
// path and ExtractFileName give back exactly that name, whatever "%", "#" or "?" it holds.
std::string AppendFileName(std::string_view folder, std::string_view name);

// An FTP or HTTP link with its percent escapes decoded up to the query or fragment (an FTP
// link all through); any other string unchanged.
std::string DecodeLink(std::string_view s);
// The link as a request line can carry it: what a URL may not hold (blanks, control and
// non-ASCII bytes, quotes, a "%" that starts no escape ...) is percent-encoded in its user
// part, path, query and fragment. Escapes already there stay as they are.
std::string RequestLink(std::string_view link);
// text with the password of every link in it written as "***" ("ftp://user:***@host/f"):
// what the program shows or logs never gives a password away.
std::string MaskLinkPasswords(std::string_view text);
// The same in place: a text without a login is left as it is, without a copy.
void MaskLinkPasswordsInPlace(std::string& text);
// The local path of a "file:" URI ("file:///home/u/a%20b" gives "/home/u/a b"; the host
// may be empty or "localhost"), a share path for one naming another host
// ("file://srv/share/f" gives "\\srv\share\f"); empty for anything else.
std::string FileUriPath(std::string_view uri);
