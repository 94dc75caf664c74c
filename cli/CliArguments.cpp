#include "cli/CliArguments.h"

#include "core/Links.h"
#include "core/WholeNumber.h"
#include "transfer/StreamFactory.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace {

// The highest limit of transfers at once per server that the command line takes.
constexpr int kMostPerHost = 100;

// An option that takes a value: its spellings and where the value goes. Store returns an
// error text, empty when the value was taken.
struct TValueOption {
    const char* ShortName;
    const char* LongName;
    std::function<std::string(TCliArguments&, const std::string&)> Store;
};

std::function<std::string(TCliArguments&, const std::string&)> Text(std::string TCliArguments::*field)
{
    return [field](TCliArguments& a, const std::string& value) {
        a.*field = value;
        return std::string();
    };
}

std::function<std::string(TCliArguments&, const std::string&)> Number(std::optional<int> TCliArguments::*field,
                                                                       int low, int high)
{
    return [field, low, high](TCliArguments& a, const std::string& value) {
        int number = 0;
        if (!ParseWholeNumber(value, number) || number < low || number > high)
            return "'" + value + "' is no number from " + std::to_string(low) + " to " + std::to_string(high);
        a.*field = number;
        return std::string();
    };
}

std::string StoreOnExists(TCliArguments& a, const std::string& value)
{
    static const std::pair<const char*, TExistingFileDecision> words[] = {
        {"rename", efRename}, {"overwrite", efOverwrite}, {"resume", efAddTo}, {"stop", efStop}};
    for (const auto& [word, decision] : words)
        if (value == word) {
            a.OnExists = decision;
            return {};
        }
    return "'" + value + "' is none of rename, overwrite, resume, stop";
}

std::string StoreFtpMode(TCliArguments& a, const std::string& value)
{
    if (value != "active" && value != "passive")
        return "'" + value + "' is neither active nor passive";
    a.PassiveFtp = value == "passive";
    return {};
}

const std::vector<TValueOption>& ValueOptions()
{
    static const std::vector<TValueOption> options{
        {"-d", "--dest", Text(&TCliArguments::Destination)},
        {"-o", "--name", Text(&TCliArguments::Name)},
        {"", "--source-user", Text(&TCliArguments::SourceUser)},
        {"", "--source-password", Text(&TCliArguments::SourcePassword)},
        {"", "--dest-user", Text(&TCliArguments::DestUser)},
        {"", "--dest-password", Text(&TCliArguments::DestPassword)},
        {"-j", "--max-active", Number(&TCliArguments::MaxActive, 1, 1000)},
        {"", "--list", Text(&TCliArguments::ListFile)},
        {"", "--options", Text(&TCliArguments::OptionsFile)},
        {"", "--on-exists", StoreOnExists},
        {"", "--retries", Number(&TCliArguments::Retries, 0, 1000)},
        {"", "--retry-pause", Number(&TCliArguments::RetryPause, 0, 10000)},
        {"", "--hosts", Text(&TCliArguments::HostsFile)},
        {"", "--history", Text(&TCliArguments::HistoryFile)},
        {"", "--max-per-host", Number(&TCliArguments::MaxPerHost, 0, kMostPerHost)},
        {"", "--ftp-mode", StoreFtpMode},
    };
    return options;
}

const TValueOption* FindValueOption(const std::string& name)
{
    for (const TValueOption& option : ValueOptions())
        if (name == option.LongName || (option.ShortName[0] && name == option.ShortName))
            return &option;
    return nullptr;
}

// The model knows absolute POSIX paths, share paths and links; anything else is taken as a
// path relative to the working folder.
std::string Absolute(const std::string& path, const std::string& workingFolder)
{
    if (GetLinkType(path) != ltNone || path.find("://") != std::string::npos)
        return path;
    return (std::filesystem::path(workingFolder) / path).lexically_normal().string();
}

// Why path cannot be a source or destination, or empty.
std::string PathProblem(const std::string& path)
{
    if (path.empty())
        return "an empty path";
    if (IsDrivePath(path))
        return "drive paths do not exist on this system: " + path;
    if (GetLinkType(path) == ltNone)
        return "unknown link type: " + path;
    if (!HasStreamFactory(GetLinkType(path)))
        return "this build cannot copy such links yet: " + path;
    return {};
}

std::string NameProblem(const TCliArguments& a)
{
    if (a.Name.empty())
        return {};
    if (a.Sources.size() != 1)
        return "--name needs exactly one SOURCE";
    if (a.Name == "." || a.Name == ".." || a.Name.find_first_of("/\\") != std::string::npos)
        return "--name takes a file name, not a path: " + a.Name;
    return {};
}

} // namespace

TCliParseResult ParseCliArguments(const std::vector<std::string>& args, const std::string& workingFolder)
{
    TCliParseResult result;
    TCliArguments& a = result.Arguments;
    auto fail = [&](const std::string& error) {
        result.Error = error;
        return result;
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            a.Sources.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-q" || arg == "--quiet") {
            a.Quiet = true;
        } else if (arg == "-h" || arg == "--help") {
            a.Help = true;
            return result;
        } else {
            std::optional<std::string> value;
            const std::size_t equals = arg.find('=');
            if (arg.starts_with("--") && equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg.resize(equals);
            }
            const TValueOption* option = FindValueOption(arg);
            if (!option)
                return fail("unknown option: " + arg);
            if (!value) {
                if (i + 1 == args.size())
                    return fail(arg + " needs a value");
                value = args[++i];
            }
            if (const std::string error = option->Store(a, *value); !error.empty())
                return fail(arg + ": " + error);
        }
    }

    if (a.Sources.empty() && a.ListFile.empty())
        return fail("no SOURCE given");
    // Downloads from one server would otherwise still run one at a time. Past the highest
    // per-server limit, the limit of active downloads alone holds.
    if (a.MaxActive && !a.MaxPerHost)
        a.MaxPerHost = *a.MaxActive <= kMostPerHost ? *a.MaxActive : 0;
    if (const std::string error = NameProblem(a); !error.empty())
        return fail(error);
    for (std::string& source : a.Sources) {
        if (!source.empty())
            source = Absolute(source, workingFolder);
        if (const std::string error = PathProblem(source); !error.empty())
            return fail("SOURCE: " + error);
    }
    a.Destination = Absolute(a.Destination.empty() ? workingFolder : a.Destination, workingFolder);
    if (const std::string error = PathProblem(a.Destination); !error.empty())
        return fail("--dest: " + error);
    if (GetLinkType(a.Destination) == ltHTTP)
        return fail("--dest: web servers take no uploads: " + a.Destination);
    return result;
}

std::string CliUsage()
{
    return R"(Usage: quorvex-cli [options] SOURCE...
Copies each SOURCE (a local path, a share path \\server\share\file, or an ftp://, http:// or https://
link) into the destination folder.

  -d, --dest FOLDER          destination folder: local path, UNC path or ftp:// link (default: the current folder)
  -o, --name NAME            file name of the copy (only with one SOURCE)
  --source-user U, --source-password P, --dest-user U, --dest-password P
                             credentials for the source's and the destination's share or server; without
                             them a login written into the link (ftp://user:password@host/...) is used
  -j, --max-active N         limit of active downloads (ListMaxActiveTask; default 3); without
                             --max-per-host it sets the limit per server too
  --list FILE                keep the task list in FILE: its tasks are loaded first (running ones resume),
                             SOURCEs are appended, and it is saved every few seconds, on exit and on SIGINT/SIGTERM;
                             only there do the tasks' logs keep the servers' replies (bDetailedInfo)
  --options FILE             read option values from an options.xml (otherwise the defaults)
  --on-exists rename|overwrite|resume|stop   what to do with an existing destination file (AlraedyInDiskWhatToDo);
                             default: the options file's choice, and rename where it says "ask" (nothing is lost)
  --retries N                TaskMaxRetries;   --retry-pause SECONDS   TaskRetriesPause
  --hosts FILE               use the hosts of FILE (a hosts.xml): their connection limits, and the login
                             and priority of new tasks where no --source-user/--dest-user is given;
                             saved on exit with the hosts the run made permanent (bTemporaryHostDefault 0)
  --history FILE             record every completed copy at the top of FILE (a history.xml), within its
                             limits (bHistoryLineMax, HistoryLineMax, bHistoryTimeMax, HistoryTimeMax)
  --max-per-host N           transfers at once on a server that no host covers yet, 1 to 100, 0 for no
                             limit (iMaxConnection...Def; default: -j's N, else the options file's, else 1)
  --ftp-mode active|passive  how FTP data connections are made (default: passive, which works through
                             firewalls and NAT; an options file's bUsePassiveFTP is not used)
  -q, --quiet                no progress lines
  -h, --help                 this text

A SOURCE already in the --list with the same destination is not added twice: that task goes on.
Tasks the list holds stopped or scheduled stay so. A task that pauses after its retries counts
as failed: nobody waits the pause out here.
exit status: 0 when every task completed, 1 when any task ended in an error state or the run was
interrupted, 2 for bad usage
)";
}
