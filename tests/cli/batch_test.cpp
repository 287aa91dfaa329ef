// SPDX-License-Identifier: MIT
// elegxoi-check run as a child process on files and on standard input through a pipe; every
// verdict it prints is compared with the checks' own on the Windows-1253 text that the window
// would judge. The same tests run on Linux and, under wine, on Windows, where the command is
// started with CreateProcess; those of a terminal, of file names with control characters and of
// /dev/full are Linux's own, and wildcards Windows' own.
#ifdef _WIN32
#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>
#else
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "checks/exception_message.h"
#include "cli/batch.h"
#include "codepage/Utf8ToWindows1253.h"
#include "codepage/windows1253.h"

#ifndef _WIN32
// The test's environment is handed whole to every posix_spawn and posix_spawnp below. That is how
// an LD_PRELOAD set through Preloaded, or ELEGXOI_SIGNAL_AT set with setenv, reaches each command
// started after it was set.
extern char** environ;
#endif

namespace {

// What one run of elegxoi-check left behind, gathered after the run has ended. The status is
// waited for, out and err are read back from the files the child wrote into, and peakMemory is
// taken from the platform's accounting of the child.
struct Result {
    // Stays -1 until the run is waited for. On Linux it also stays -1 when the command was ended
    // by a signal and did not exit, so a crash never matches any expected status of 0, 1 or 2.
    int status = -1;
    std::string out;
    std::string err;
    std::size_t peakMemory = 0;  // the command's peak resident memory in bytes, 0 if unknown
};

// Binary mode keeps CR bytes, NULs and Ctrl-Z exactly as the command wrote them. A path that
// cannot be opened gives an empty string, because the stream's iterator starts at its end.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of the running test's own, as ctest runs the tests of this program side by side.
std::string Scratch() {
    // The folder is named from the suite and test names, so two tests that ctest runs side by side
    // never share a batch_out, t.csv or report. Later calls in the same test return the same path,
    // which create_directories leaves as it is.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder =
        testing::TempDir() + test->test_suite_name() + "." + test->name() + "/";
    std::filesystem::create_directories(folder);
    return folder;
}

// Creates or truncates `name` in the test's folder, so a loop over cases can reuse one name and
// each run sees only its own bytes. The stream is a temporary, so it is flushed and closed before
// the path is returned and the command opens the file.
std::string WriteTemporary(const std::string& name, std::string_view bytes) {
    const std::string path = Scratch() + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    return path;
}

// The pieces of a command's standard input, in turn, the last one empty.
using Feed = std::function<std::string_view()>;

// `input` as one piece.
Feed Once(std::string_view input) {
    // `given` lives inside the mutable lambda. The first call returns `input` and every later call
    // an empty view, which the feeding loops take as the end. An empty `input` therefore writes
    // nothing, and the command sees its input end at once.
    return [input, given = false]() mutable {
        const bool first = !given;
        given = true;
        return first ? input : std::string_view();
    };
}

#ifdef _WIN32
// UTF-8 to UTF-16 for the wide Windows calls, in two passes: the first call measures the length
// and the second fills the string. Greek letters in paths and arguments thus reach CreateFileW and
// CreateProcessW as they are.
std::wstring Wide(std::string_view text) {
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(
                          CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

// `argument` quoted for the command line, as the C runtime splits it: backslashes are plain
// except before a quote, which they and the quote are escaped for.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            // A run of backslashes is only counted here. How many to write depends on what follows
            // the run, which is known only at the next other character or at the end of the
            // argument.
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // A run at the very end is followed by the closing quote, so it is doubled as it would be
    // before any quote.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A handle that the child inherits.
SECURITY_ATTRIBUTES Inherited() {
    // With bInheritHandle set, every handle created with these attributes is passed to the child.
    // This works because Spawn calls CreateProcessW with inheritance turned on.
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// CREATE_ALWAYS truncates an earlier run's file, so out and err hold only this run's bytes. The
// handle is inheritable so that it can become the child's standard output or error.
HANDLE CreateForWriting(const std::string& path) {
    SECURITY_ATTRIBUTES inherited = Inherited();
    return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A pipe whose end `childEnd` (0 to read, 1 to write) the child inherits.
void CreatePipeFor(HANDLE (&ends)[2], int childEnd) {
    // Both ends are created inheritable. The end the parent keeps then has inheritance switched
    // off, so only the parent holds it.
    SECURITY_ATTRIBUTES inherited = Inherited();
    EXPECT_TRUE(CreatePipe(&ends[0], &ends[1], &inherited, 0));
    // Without this line, the child would also hold the write end of its own input pipe. It would
    // then never see that input end, and Wait would block for ever.
    SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
}

// Starts elegxoi-check with `arguments` and the standard handles given, which it closes; the
// child's process.
HANDLE Spawn(const std::vector<std::string>& arguments, HANDLE in, HANDLE out, HANDLE err) {
    // The program's own path is the first quoted word, which the child's C runtime counts as
    // argv[0]. Each argument follows it, quoted by the same rule.
    std::wstring commandLine = Quoted(Wide(ELEGXOI_CHECK));
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    // STARTF_USESTDHANDLES makes the child use these three handles in place of the console's.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Inheritance is on, so the three handles given in `startup` reach the child. The thread
    // handle is closed straight after, as only the process is waited on.
    EXPECT_TRUE(CreateProcessW(Wide(ELEGXOI_CHECK).c_str(), commandLine.data(), nullptr, nullptr,
                               TRUE, 0, nullptr, nullptr, &startup, &process));
    CloseHandle(process.hThread);
    // The parent's copies are closed once the child holds its own. After that, the child's exit
    // closes the last writer of an output pipe, so RunInPipe's reading ends. A write into the
    // input pipe fails rather than waiting once the child has gone.
    CloseHandle(in);
    CloseHandle(out);
    // RunInPipe passes one pipe end as both output and error, and that handle must be closed only
    // once.
    if (err != out) {
        CloseHandle(err);
    }
    return process.hProcess;
}

// Waits without limit, then closes the process handle and returns the exit code. A process ended
// with TerminateProcess gives the code that was passed to it.
int Wait(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    return static_cast<int>(status);
}

// Runs elegxoi-check with `arguments`, writing to its standard input through a pipe each piece
// that `next` gives until it gives an empty one.
Result RunCommandFed(const std::vector<std::string>& arguments, const Feed& next) {
    // Fixed names in the test's folder. Each run truncates the files of the run before it in the
    // same test.
    const std::string outPath = Scratch() + "batch_out";
    const std::string errPath = Scratch() + "batch_err";
    HANDLE inEnds[2];
    CreatePipeFor(inEnds, 0);
    const HANDLE process =
        Spawn(arguments, inEnds[0], CreateForWriting(outPath), CreateForWriting(errPath));
    // WriteFile may take only part of a piece, so each piece is written in a loop. A failed or
    // zero-length write, as when the command has stopped reading, drops the rest of that piece and
    // every piece after it.
    for (std::string_view input = next(); !input.empty(); input = next()) {
        while (!input.empty()) {
            DWORD written = 0;
            if (!::WriteFile(inEnds[1], input.data(), static_cast<DWORD>(input.size()), &written,
                             nullptr) ||
                written == 0) {
                break;
            }
            input.remove_prefix(written);
        }
        if (!input.empty()) {
            break;
        }
    }
    Result result;
    // While the command waits for the end of its input, all the rest given: wine tells nothing
    // of a process that has ended.
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(process, &memory, sizeof memory)) {
        result.peakMemory = memory.PeakWorkingSetSize;
    }
    // Closing the write end is the end of the command's input. Until then the command keeps
    // waiting for bytes, and Wait would never return.
    CloseHandle(inEnds[1]);
    result.status = Wait(process);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

Result RunCommand(const std::vector<std::string>& arguments, std::string_view input = {}) {
    return RunCommandFed(arguments, Once(input));
}

// Runs elegxoi-check with `arguments` and no input, its standard output and standard error both
// into one pipe; what it printed.
std::string RunInPipe(const std::vector<std::string>& arguments) {
    // Standard output and error share the pipe's write end. The bytes read back therefore show the
    // order in which the command wrote them, and the reading stops once the child's copies close
    // at its exit.
    HANDLE ends[2];
    CreatePipeFor(ends, 1);
    SECURITY_ATTRIBUTES inherited = Inherited();
    // The NUL device reads as empty, so the command gets no input, as the Linux version's
    // /dev/null gives none.
    const HANDLE none = CreateFileW(L"NUL", GENERIC_READ, 0, &inherited, OPEN_EXISTING, 0, nullptr);
    const HANDLE process = Spawn(arguments, none, ends[1], ends[1]);
    std::string printed;
    char buffer[4096];
    DWORD count = 0;
    // The loop stops when ReadFile fails or reads nothing. This happens once every writer of the
    // pipe has closed, and Spawn has already closed the parent's writer.
    while (::ReadFile(ends[0], buffer, sizeof buffer, &count, nullptr) && count > 0) {
        printed.append(buffer, count);
    }
    CloseHandle(ends[0]);
    Wait(process);
    return printed;
}
#else
// Starts elegxoi-check with `arguments` and the file actions `actions`, which it destroys; the
// child's process id.
pid_t Spawn(posix_spawn_file_actions_t& actions, const std::vector<std::string>& arguments) {
    // posix_spawn takes non-const char pointers. The argument strings outlive the call, and
    // argv[0] is the command's path, which the vector ends with a null pointer after.
    std::vector<char*> argv = {const_cast<char*>(ELEGXOI_CHECK)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Passing `environ` gives the child the test's environment as it is at this moment, including
    // any LD_PRELOAD that a Preloaded object has set.
    EXPECT_EQ(posix_spawn(&pid, ELEGXOI_CHECK, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs elegxoi-check with `arguments`, writing `input` to its standard input through a pipe;
// its standard output goes to a file of the test's own, whose bytes are the result's `out`,
// unless `outPath` is given.
Result RunCommandFed(const std::vector<std::string>& arguments, const Feed& next,
                     std::string outPath = {}) {
    // With SIGPIPE ignored, a write into a pipe whose reader has exited returns an error. That
    // error ends the feed instead of killing the test process.
    std::signal(SIGPIPE, SIG_IGN);  // the command may stop reading early
    // A caller's `outPath`, such as /dev/full, is not the test's to read back, and `out` stays
    // empty for it.
    const bool ownOut = outPath.empty();
    if (ownOut) {
        outPath = Scratch() + "batch_out";
    }
    const std::string errPath = Scratch() + "batch_err";
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the read end becomes standard input and the write end is closed. The command
    // then sees end of input as soon as the parent closes its own write end.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // The child opens its standard output and error itself, creating or truncating the files,
    // readable only by their owner.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = Spawn(actions, arguments);
    // The parent keeps only the write end. If it also held a read end, writing into a full pipe
    // after the command had ended would block instead of failing with EPIPE.
    close(pipeEnds[0]);
    for (std::string_view input = next(); !input.empty(); input = next()) {
        while (!input.empty()) {
            // write may take only part of the piece into the pipe. The rest is written on the next
            // turn of the loop, and a failure stops the whole feed.
            const ssize_t written = write(pipeEnds[1], input.data(), input.size());
            if (written <= 0) {
                break;
            }
            input.remove_prefix(static_cast<std::size_t>(written));
        }
        if (!input.empty()) {
            break;
        }
    }
    // Closing the parent's write end is the end of the command's input, which the command needs
    // before it can finish.
    close(pipeEnds[1]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and also gives its resource use, whose ru_maxrss is the child's peak
    // resident set.
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    Result result;
    // A command ended by a signal gives -1, which no expected status matches.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakMemory = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // given in KiB
    if (ownOut) {
        result.out = ReadFile(outPath);
    }
    result.err = ReadFile(errPath);
    return result;
}

// The Linux signature adds `outPath`, so that a test can send standard output to a path of its
// own, such as /dev/full or a file that the report is also named after.
Result RunCommand(const std::vector<std::string>& arguments, std::string_view input = {},
                  std::string outPath = {}) {
    return RunCommandFed(arguments, Once(input), std::move(outPath));
}

// Runs elegxoi-check with `arguments` and no input, its standard output and standard error both
// on a pseudo-terminal, raw so that it changes no byte, or both into one pipe; what it printed.
std::string RunOn(bool terminal, const std::vector<std::string>& arguments) {
    // ends[0] is read by the test. ends[1] becomes both standard output and standard error of the
    // child.
    int ends[2] = {-1, -1};  // read, write
    if (terminal) {
        termios raw{};
        // cfmakeraw turns off the terminal's output processing. A "\n" the command writes is then
        // not read back as "\r\n", so the bytes can be compared with those from a pipe.
        cfmakeraw(&raw);
        EXPECT_EQ(openpty(&ends[0], &ends[1], nullptr, &raw, nullptr), 0);
    } else {
        EXPECT_EQ(pipe(ends), 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // /dev/null as standard input gives the command an empty input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    // Both original descriptors are closed in the child after the dup2 calls. Only its standard
    // output and error hold the writing side after that.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    const pid_t pid = Spawn(actions, arguments);
    // The parent's write end is closed, so the read loop can end once the command's own copies
    // close.
    close(ends[1]);
    // Until the end of the pipe, or the error that a terminal gives once the command has ended.
    std::string printed;
    char buffer[4096];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(count));
    }
    close(ends[0]);
    int status = 0;
    // The child is reaped after all its output has been read. Its exit status is not checked here;
    // callers compare only the bytes printed.
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return printed;
}

// On Linux the pipe case is RunOn without a terminal, as the Windows version gives the same
// combined bytes.
std::string RunInPipe(const std::vector<std::string>& arguments) {
    return RunOn(false, arguments);
}
#endif

using Check = checks::Verdict (*)(checks::CheckText);

// Any kind other than "afm" or "amka" falls to CheckIban, so callers pass only those names or
// "iban".
Check CheckNamed(std::string_view kind) {
    return kind == "afm"    ? checks::CheckAfm
           : kind == "amka" ? checks::CheckAmka
                            : checks::CheckIban;
}

// What the command should print for the Windows-1253 `texts` of file `name`, by the checks.
struct Expected {
    // The expected standard output: one "name:N: " prefix per printed line, followed by a verdict
    // or an error message.
    std::string out;
    // Counts for Summary. A well-formed text is counted even when `all` is off and no line is
    // printed for it.
    int wellFormed = 0;
    int notWellFormed = 0;
    int errors = 0;
};

// Judges each text in-process with the same check the command uses and appends what the command
// should print. A well-formed text prints only under `all`, a text that is not prints ΛΑΘΟΣ, and
// an EConvertError prints its message. Lines are numbered from 1 within each call, so callers make
// one call per input, in the command's order.
void AddExpected(Expected& expected, std::string_view kind, std::string_view name,
                 const std::vector<std::string>& texts, bool all = false) {
    int line = 0;
    for (const std::string& text : texts) {
        const std::string location = std::string(name) + ":" + std::to_string(++line) + ": ";
        try {
            // The verdict is taken as a boolean: true counts and prints as ΣΩΣΤΟ, false as ΛΑΘΟΣ.
            if (CheckNamed(kind)(text)) {
                ++expected.wellFormed;
                if (all) {
                    expected.out += location + "ΣΩΣΤΟ\n";
                }
            } else {
                ++expected.notWellFormed;
                expected.out += location + "ΛΑΘΟΣ\n";
            }
        } catch (const checks::EConvertError& error) {
            ++expected.errors;
            expected.out += location +
                            codepage::Windows1253ToUtf8(checks::ExceptionMessage(error.Message())) +
                            "\n";
        }
    }
}

// Example: 2 well formed, 1 not and 0 errors give "3 texts: 2 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n". Exactly
// one text, or exactly one error, takes the singular word.
std::string Summary(const Expected& expected) {
    const int texts = expected.wellFormed + expected.notWellFormed + expected.errors;
    return std::to_string(texts) + (texts == 1 ? " text: " : " texts: ") +
           std::to_string(expected.wellFormed) + " ΣΩΣΤΟ, " +
           std::to_string(expected.notWellFormed) + " ΛΑΘΟΣ, " + std::to_string(expected.errors) +
           (expected.errors == 1 ? " error\n" : " errors\n");
}

// One input file for one kind. The texts are what the window would judge after the line ends are
// cut and the bytes converted, and AddExpected judges them to build what the command must print.
struct FileCase {
    const char* what;
    std::string kind;
    std::string encoding;            // the option's value
    std::string input;               // the file's bytes
    std::vector<std::string> texts;  // the Windows-1253 texts that the window would judge
};

// Concatenates whole copies of `piece`, so a two-byte UTF-8 letter is never cut the way a byte
// count would cut it. reserve makes the allocation once.
std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The texts show each rule of line splitting and conversion. LF and CRLF ends are removed, a CR
// elsewhere stays, a NUL and a Ctrl-Z stay, and bytes or characters that cannot become
// Windows-1253 become "?". A UTF-8 byte-order mark is skipped only at the very start of a UTF-8
// input.
std::vector<FileCase> FileCases() {
    using namespace std::string_literals;
    return {
        // line ends
        {"LF", "afm", "utf-8", "123456783\n123456784\n", {"123456783", "123456784"}},
        {"CRLF",
         "afm",
         "utf-8",
         "123456783\r\n 123456783\r\n123456784\r\n",
         {"123456783", " 123456783", "123456784"}},
        {"last line without its end",
         "iban",
         "utf-8",
         "8201234567890123456789012\n8201234567890123456789012",
         {"8201234567890123456789012", "8201234567890123456789012"}},
        {"a CR not before LF belongs to the text",
         "afm",
         "utf-8",
         "12345\r6783\n123456783\r\r\n123456783\r",
         {"12345\r6783", "123456783\r", "123456783\r"}},
        {"empty lines", "amka", "utf-8", "\n\r\n01018012342\n\n", {"", "", "01018012342", ""}},
        {"an empty file", "afm", "utf-8", "", {}},
        {"NUL inside a line",
         "afm",
         "utf-8",
         "1234\0"s
         "56783\n\0"s
         "123456783\n",
         {"1234\0"s
          "56783",
          "\0"s
          "123456783"}},
        {"NUL in a date field",
         "amka",
         "utf-8",
         "\0"s
         "1018012342\n",
         {"\0"s
          "1018012342"}},
        // Windows' C runtime ends a file at a Ctrl-Z (0x1A) in text mode, the command's never.
        {"a Ctrl-Z is a character",
         "afm",
         "utf-8",
         "1\x1a"
         "2\n\x1a"
         "123456783\n123456783\x1a\n",
         {"1\x1a"
          "2",
          "\x1a"
          "123456783",
          "123456783\x1a"}},
        {"blanks around",
         "amka",
         "utf-8",
         "01018012342 \n 01018012342\n\t01018012342\n",
         {"01018012342 ", " 01018012342", "\t01018012342"}},
        // Greek and other non-ASCII text
        {"Greek in UTF-8",
         "amka",
         "utf-8",
         "Α1018012342\nΑΦΜ\n0101ΠΘ12342\n",
         {"\xC1"
          "1018012342",
          "\xC1\xD6\xCC",
          "0101\xD0\xC8"
          "12342"}},
        {"Greek in Windows-1253",
         "amka",
         "windows-1253",
         "\xC1"
         "1018012342\n\xC1\xD6\xCC\n0101\xD0\xC8"
         "12342\n",
         {"\xC1"
          "1018012342",
          "\xC1\xD6\xCC",
          "0101\xD0\xC8"
          "12342"}},
        {"a Greek omicron where a 0 belongs",
         "afm",
         "utf-8",
         "Ο00000000\n",
         {"\xCF"
          "00000000"}},
        {"outside the code page",
         "afm",
         "utf-8",
         "\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff13\n12345678\U0001F600\n"
         "\u00e9\u20ac\n",
         {"?????????", "12345678?", "?\x80"}},
        {"an unassigned byte in Windows-1253",
         "amka",
         "windows-1253",
         "\xFF"
         "1018012342\n",
         {"\xFF"
          "1018012342"}},
        {"bytes above 0x7F taken as they are",
         "afm",
         "windows-1253",
         "\xCE\x91"
         "23456783\n",
         {"\xCE\x91"
          "23456783"}},
        // invalid UTF-8: one "?" per bad byte
        {"invalid UTF-8",
         "amka",
         "utf-8",
         "\xC1"
         "1018012342\n\xE2\x82"
         "01018012342\n01\xED\xA0\x80"
         "18012342\n\xCE\n",
         {"?1018012342", "??01018012342", "01???18012342", "?"}},
        {"a sequence cut by the line end",
         "afm",
         "utf-8",
         "12345678\xCE\n\x91"
         "23456783\n",
         {"12345678?", "?23456783"}},
        // a UTF-8 byte-order mark at the start of the file is no text
        {"a byte-order mark before the first line",
         "afm",
         "utf-8",
         "\xEF\xBB\xBF"
         "123456783\r\n123456784\n",
         {"123456783", "123456784"}},
        {"a byte-order mark before the only line, without its end",
         "afm",
         "utf-8",
         "\xEF\xBB\xBF"
         "123456783",
         {"123456783"}},
        {"a byte-order mark alone", "afm", "utf-8", "\xEF\xBB\xBF", {}},
        {"a byte-order mark after the start is a character outside the code page",
         "afm",
         "utf-8",
         "123456783\n\xEF\xBB\xBF"
         "123456783\n\xEF\xBB\xBF\xEF\xBB\xBF"
         "123456783\n",
         {"123456783", "?123456783", "??123456783"}},
        {"a second byte-order mark is a character",
         "afm",
         "utf-8",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "123456783\n",
         {"?123456783"}},
        {"part of a byte-order mark is invalid UTF-8",
         "afm",
         "utf-8",
         "\xEF\xBB"
         "123456783\n",
         {"??123456783"}},
        {"the bytes of a byte-order mark in Windows-1253 are characters",
         "afm",
         "windows-1253",
         "\xEF\xBB\xBF"
         "123456783\n",
         {"\xEF\xBB\xBF"
          "123456783"}},
    };
}

// Every case runs twice, without and with --all. It is compared with AddExpected and Summary, and
// the expected status is 1 when any text is not well formed or fails, else 0.
TEST(ElegxoiCheck, JudgesEachLineAsTheChecksDo) {
    for (const FileCase& test : FileCases()) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (all ? " with --all" : ""));
            const std::string path = WriteTemporary("case.txt", test.input);
            std::vector<std::string> arguments = {test.kind, "--encoding=" + test.encoding, path};
            if (all) {
                // --all goes just after the kind, which the command takes as its first argument
                // here.
                arguments.insert(arguments.begin() + 1, "--all");
            }
            Expected expected;
            AddExpected(expected, test.kind, path, test.texts, all);
            const Result result = RunCommand(arguments);
            EXPECT_EQ(result.out, expected.out);
            EXPECT_EQ(result.err, Summary(expected));
            EXPECT_EQ(result.status, expected.notWellFormed + expected.errors > 0 ? 1 : 0);
        }
    }
}

// --why says why each line is not well formed, and under --all the bank of a well-formed IBAN;
// a bank that the list lacks is no reason to reject a number.
TEST(ElegxoiCheck, SaysWhyEachLineIsNotWellFormed) {
    // `out` holds each expected line without the file's name. The loop below puts the path before
    // every line.
    const struct {
        const char* kind;
        std::string input;
        std::string out;  // after the file's name
        std::string summary;
    } cases[] = {
        {"iban",
         "GR1601101250000000012300695\n1601101250000000012300695\n1601101250000000012300696\n"
         "0015898704802607033127037\n1012300000000000000000001\n",
         ":1: ΛΑΘΟΣ: begins with GR, which is not typed\n"
         ":2: ΣΩΣΤΟ: NATIONAL BANK OF GREECE (ETHNGRAA)\n"
         ":3: ΛΑΘΟΣ: the check digits do not match (modulo 97)\n"
         ":4: ΛΑΘΟΣ: the check digits are 00, 01 or 99, which no bank issues\n"
         ":5: ΣΩΣΤΟ: bank code 123 is not in the list of Greek banks\n",
         "5 texts: 2 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
        {"amka", "A1018012342\n0101801234\n01018012342\n12345\n",
         ":1: 'A1' is not a valid integer value.\n"
         ":2: ΛΑΘΟΣ: has 10 digits instead of 11: a leading zero may have been lost; with it, "
         "00101801234 is not well formed either\n"
         ":3: ΣΩΣΤΟ\n"
         ":4: ΛΑΘΟΣ: has 5 characters instead of 11\n",
         "4 texts: 1 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 1 error\n"},
        {"afm", "EL094019245\n94019245\n123456784\n",
         ":1: ΛΑΘΟΣ: begins with EL, as a VAT number does\n"
         ":2: ΛΑΘΟΣ: has 8 digits instead of 9: a leading zero may have been lost; with it, "
         "094019245 is well formed\n"
         ":3: ΛΑΘΟΣ: the check digit does not match\n",
         "3 texts: 0 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
        // A character outside the code page, which the window judges as "?", named as it is
        // typed; a "?" of the line or of a byte that is no UTF-8 named as "?".
        {"afm",
         "１23456783\n 1２3456783\n?１2345678\n\xFF１2345678\nA１2345678\n" +
             std::string(cli::kBlockSize, ' ') + "１23456783\n",
         ":1: ΛΑΘΟΣ: the character '１' at position 1 is not a digit\n"
         ":2: ΛΑΘΟΣ: the character '２' at position 3 is not a digit\n"
         ":3: ΛΑΘΟΣ: the character '?' at position 1 is not a digit\n"
         ":4: ΛΑΘΟΣ: the character '?' at position 1 is not a digit\n"
         ":5: ΛΑΘΟΣ: the character 'A' at position 1 is not a digit\n"
         ":6: ΛΑΘΟΣ: the character '１' at position " +
             std::to_string(cli::kBlockSize + 1) + " is not a digit\n",
         "6 texts: 0 ΣΩΣΤΟ, 6 ΛΑΘΟΣ, 0 errors\n"},
        // The same after the last line of a read, in the next read, all ASCII.
        {"afm", std::string(cli::kBlockSize - 13, ' ') + "\n１23456783\n?23456783\n",
         ":1: ΛΑΘΟΣ: is empty\n"
         ":2: ΛΑΘΟΣ: the character '１' at position 1 is not a digit\n"
         ":3: ΛΑΘΟΣ: the character '?' at position 1 is not a digit\n",
         "3 texts: 0 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        const std::string path = WriteTemporary("why.txt", test.input);
        const Result result = RunCommand({test.kind, "--why", "--all", path});
        std::string expected;
        // Prefixes the path to each line of `out`. Every `out` ends in "\n", so each find meets a
        // line end and `start` moves past it.
        for (std::size_t start = 0; start < test.out.size();) {
            const std::size_t end = test.out.find('\n', start) + 1;
            expected += path + test.out.substr(start, end - start);
            start = end;
        }
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, test.summary);
    }
}

TEST(ElegxoiCheck, JudgesLinesLongerThanTheBuffer) {
    // 3·kBlockSize + 5 bytes fill more than three reads from a file, so each long line crosses
    // three read boundaries and ends in a fourth read.
    const std::size_t kLong = 3 * cli::kBlockSize + 5;
    const std::string blanks(kLong, ' ');
    // kLong/2 two-byte letters make about kLong bytes of UTF-8, and after conversion kLong/2
    // one-byte Windows-1253 letters.
    const std::string alphas = Repeated("Α", kLong / 2);  // two bytes each in UTF-8
    const std::string windowsAlphas(kLong / 2, '\xC1');
    // A line that fills the buffer exactly up to its "\r": the "\r\n" is split between reads.
    const std::string upToCr(cli::kBlockSize - 1 - 9, ' ');
    // upToCr is kBlockSize − 10 blanks, which with the nine digits make kBlockSize − 1 bytes. The
    // "\r" is the last byte of the first read and its "\n" the first byte of the second, and the
    // expected text drops the CR as part of a CRLF end.
    const struct {
        const char* what;
        std::string kind;
        std::string line;  // UTF-8, without its line end
        std::string text;  // what the window would judge
    } cases[] = {
        {"blanks before a well-formed AFM", "afm", blanks + "123456783", blanks + "123456783"},
        {"blanks after a well-formed AFM", "afm", "123456783" + blanks, "123456783" + blanks},
        {"blanks on both sides of an AMKA", "amka", blanks + "01018012342" + blanks + " ",
         blanks + "01018012342" + blanks + " "},
        {"tabs after an AMKA", "amka", "01018012342" + std::string(kLong, '\t'),
         "01018012342" + std::string(kLong, '\t')},
        {"blanks before an IBAN", "iban", blanks + "8201234567890123456789012",
         blanks + "8201234567890123456789012"},
        {"digits without end", "afm", std::string(kLong, '7'), std::string(kLong, '7')},
        {"a long AMKA whose date is a number", "amka", "010180" + std::string(kLong, '1'),
         "010180" + std::string(kLong, '1')},
        {"a long AMKA whose day is not", "amka", "A1" + std::string(kLong, '1'),
         "A1" + std::string(kLong, '1')},
        {"Greek letters split between reads", "amka", alphas + "1", windowsAlphas + "1"},
        {"invalid UTF-8 throughout", "afm", std::string(kLong, '\x80'), std::string(kLong, '?')},
        {"a CR at the end of the buffer", "afm", upToCr + "123456783\r", upToCr + "123456783"},
        {"a byte-order mark before a long line", "afm", "\xEF\xBB\xBF" + blanks + "123456783",
         blanks + "123456783"},
    };
    // Each long line is followed by a short well-formed AFM. Its verdict shows that after the long
    // line the reading starts again at a line boundary, with nothing carried over.
    for (const auto& [what, kind, line, text] : cases) {
        SCOPED_TRACE(what);
        const std::string input = line + "\n123456783\n";
        const std::string path = WriteTemporary("long.txt", input);
        Expected expected;
        AddExpected(expected, kind, path, {text, "123456783"});
        // From a file the reads are full blocks of kBlockSize. The pipe run below gives the same
        // bytes in whatever pieces the pipe delivers.
        const Result result = RunCommand({kind, path});
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, Summary(expected));
        // The same through a pipe, which gives the bytes in smaller reads.
        const Result piped = RunCommand({kind}, input);
        Expected expectedPiped;
        // Standard input is named "-" in every printed location.
        AddExpected(expectedPiped, kind, "-", {text, "123456783"});
        EXPECT_EQ(piped.out, expectedPiped.out);
        EXPECT_EQ(piped.err, Summary(expectedPiped));
    }
}

TEST(ElegxoiCheck, KeepsTheOrderOfManyLines) {
    // Enough lines for several reads, with lines cut between reads; the verdicts and errors are
    // spread so that every read prints some.
    const std::string lines[] = {"01018012342",
                                 "01018012343",
                                 "A1018012342",
                                 "",
                                 "\xCE\x91"
                                 "1018012342",
                                 "29020012349\r",
                                 " 01018012342"};
    // The texts differ from the lines in two places only. The UTF-8 Α becomes one Windows-1253
    // byte, and the CR before LF belongs to the line end.
    const std::string texts[] = {"01018012342",
                                 "01018012343",
                                 "A1018012342",
                                 "",
                                 "\xC1"
                                 "1018012342",
                                 "29020012349",
                                 " 01018012342"};
    std::string input;
    std::vector<std::string> expectedTexts;
    // Lines are taken in turn until the input reaches 3·kBlockSize bytes, with their texts in
    // step. Verdicts, errors and empty lines are therefore printed from every read.
    for (std::size_t i = 0; input.size() < 3 * cli::kBlockSize; ++i) {
        input += lines[i % std::size(lines)] + "\n";
        expectedTexts.push_back(texts[i % std::size(texts)]);
    }
    const std::string path = WriteTemporary("many.txt", input);
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "with --all" : "without --all");
        Expected expected;
        AddExpected(expected, "amka", path, expectedTexts, all);
        std::vector<std::string> arguments = {"amka", path};
        if (all) {
            arguments.push_back("--all");
        }
        const Result result = RunCommand(arguments);
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, Summary(expected));
        // Through a pipe, in smaller reads.
        Expected expectedPiped;
        AddExpected(expectedPiped, "amka", "-", expectedTexts, all);
        // The path sits at index 1 in both forms, so erasing it leaves the command reading its
        // standard input.
        arguments.erase(arguments.begin() + 1);
        const Result piped = RunCommand(arguments, input);
        EXPECT_EQ(piped.out, expectedPiped.out);
        EXPECT_EQ(piped.err, Summary(expectedPiped));
    }
}

TEST(ElegxoiCheck, KeepsTheOrderAroundLinesThatFillMostOfARead) {
    // A line of half a read, at its start, in its middle or cut at its end, carried over into
    // the next read with the lines around it.
    const std::size_t kLong = cli::kBlockSize / 2;
    // A long line is kBlockSize/2 blanks and a well-formed AFM, so two of them never fit in one
    // read.
    const std::string longLine = std::string(kLong, ' ') + "123456783";
    const struct {
        const char* what;
        std::size_t shortLinesBefore;  // of each group
        std::size_t shortLinesAfter;
    } cases[] = {
        {"at the start of a read", 0, 2000},
        {"in the middle", 5000, 5000},
        {"at the end of a read", 10000, 1},
    };
    const std::string shortLines[] = {"123456783", "123456784", " 123456783", "12345678"};
    for (const auto& [what, before, after] : cases) {
        SCOPED_TRACE(what);
        std::string input;
        std::vector<std::string> texts;
        std::size_t count = 0;
        // `count` runs on across groups, so the four short lines keep cycling from where the last
        // group stopped. Each line is appended to the input and to the texts together.
        const auto addShort = [&](std::size_t lines) {
            for (std::size_t i = 0; i < lines; ++i, ++count) {
                const std::string& text = shortLines[count % std::size(shortLines)];
                input += text + "\n";
                texts.push_back(text);
            }
        };
        // Whole groups are added until the input passes 4·kBlockSize bytes. The long lines thus
        // land at the start, middle or end of reads as the short-line counts push them.
        while (input.size() < 4 * cli::kBlockSize) {
            addShort(before);
            input += longLine + "\n";
            texts.push_back(longLine);
            addShort(after);
        }
        const std::string path = WriteTemporary("long_lines.txt", input);
        Expected expected;
        AddExpected(expected, "afm", path, texts);
        const Result result = RunCommand({"afm", path});
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, Summary(expected));
    }
}

TEST(ElegxoiCheck, ReadsStandardInput) {
    // A file of one line that fails, placed before and after the piped input in the third case.
    const std::string first = WriteTemporary("first.txt", "123456784\n");
    // The middle line is empty and the last has no line end. Both are still texts, so standard
    // input gives three.
    const std::string input = "123456783\n\n123456784";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> files;  // "-" for the piped input
    } cases[] = {
        {{"afm"}, {"-"}},
        {{"afm", "-"}, {"-"}},
        {{"afm", first, "-", first}, {first, "-", first}},
        {{"afm", "--", "-"}, {"-"}},
    };
    // No file argument, or a "-", reads the pipe, and "--" does not change what "-" means. A file
    // named twice is judged twice, and every case holds a failing AFM, hence status 1.
    for (const auto& [arguments, files] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        Expected expected;
        for (const std::string& file : files) {
            AddExpected(expected, "afm", file,
                        file == "-" ? std::vector<std::string>{"123456783", "", "123456784"}
                                    : std::vector<std::string>{"123456784"});
        }
        const Result result = RunCommand(arguments, input);
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, Summary(expected));
        EXPECT_EQ(result.status, 1);
    }
}

TEST(ElegxoiCheck, SkipsAByteOrderMarkAtTheStartOfEachInput) {
    // The file's mark is skipped each time the file is read, just as the mark at the start of the
    // pipe is.
    const std::string marked = WriteTemporary("marked.txt",
                                              "\xEF\xBB\xBF"
                                              "123456784\n");
    // Two marks on the piped input: only the first, at the very start, is skipped. The second
    // starts the second line and becomes "?".
    const std::string input =
        "\xEF\xBB\xBF"
        "123456783\n\xEF\xBB\xBF"
        "123456783\n";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> files;  // "-" for the piped input
        std::vector<std::string> piped;  // the texts of the piped input
        std::vector<std::string> file;   // the texts of the file
    } cases[] = {
        {{"afm"}, {"-"}, {"123456783", "?123456783"}, {}},
        {{"afm", marked, "-", marked},
         {marked, "-", marked},
         {"123456783", "?123456783"},
         {"123456784"}},
        {{"afm", "--encoding=windows-1253", "-", marked},
         {"-", marked},
         {"\xEF\xBB\xBF"
          "123456783",
          "\xEF\xBB\xBF"
          "123456783"},
         {"\xEF\xBB\xBF"
          "123456784"}},
    };
    // The third case reads as Windows-1253. There the mark's three bytes are characters, kept at
    // the start of every text of both inputs.
    for (const auto& [arguments, files, piped, file] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        Expected expected;
        for (const std::string& name : files) {
            AddExpected(expected, "afm", name, name == "-" ? piped : file);
        }
        const Result result = RunCommand(arguments, input);
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, Summary(expected));
    }
}

TEST(ElegxoiCheck, ChecksTheOtherFilesWhenOneCannotBeRead) {
    const std::string good = WriteTemporary("good.txt", "123456783\n");
    const std::string bad = WriteTemporary("bad.txt", "123456784\n");
    // A path that was never written, and the test's own folder, which is no file. Both must fail
    // to open.
    const std::string missing = Scratch() + "missing.txt";
    const std::string folder = Scratch();
    Expected expected;
    AddExpected(expected, "afm", good, {"123456783"});
    AddExpected(expected, "afm", bad, {"123456784"});
#ifdef _WIN32
    // Windows' C runtime opens no folder.
    constexpr std::string_view kFolderError = "Permission denied";
#else
    constexpr std::string_view kFolderError = "Is a directory";
#endif
    // Both failures go to standard error in argument order, before the summary, while the readable
    // files are still judged. The run's status is 2.
    const std::string errors = "elegxoi-check: " + missing + ": No such file or directory\n" +
                               "elegxoi-check: " + folder + ": " + std::string(kFolderError) + "\n";
    const Result result = RunCommand({"afm", good, missing, folder, bad});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(result.err, errors + Summary(expected));

    // The same for tables.
    const std::string table = WriteTemporary("bad.csv", "ΑΦΜ\n123456784\n");
    // The same unreadable inputs before a table. The table is still checked, and its summary
    // counts cells.
    const Result tables = RunCommand({"--column", "1=afm", missing, folder, table});
    EXPECT_EQ(tables.status, 2);
    EXPECT_EQ(tables.out, table + ":2:ΑΦΜ: ΛΑΘΟΣ\n");
    EXPECT_EQ(tables.err, errors + "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
}

TEST(ElegxoiCheck, ExitsWithTheStatusOfTheWorstText) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string summary;
    } cases[] = {
        // every text well formed, or none to judge
        {{"afm"}, "123456783\n000000000\n", 0, "2 texts: 2 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"},
        {{"amka"}, "01018012342\n", 0, "1 text: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"},
        {{"iban"}, "8201234567890123456789012\n", 0, "1 text: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"},
        {{"afm"}, "", 0, "0 texts: 0 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"},
        // a text not well formed, or one that fails
        {{"afm"}, "123456783\n123456784\n", 1, "2 texts: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {{"amka"}, "A1018012342\n", 1, "1 text: 0 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 1 error\n"},
        {{"iban", "--all"},
         "8201234567890123456789013\n",
         1,
         "1 text: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
    };
    // Only status and summary are compared. A read or command-line failure, status 2, is tested
    // elsewhere.
    for (const auto& [arguments, input, status, summary] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments) + " " + testing::PrintToString(input));
        const Result result = RunCommand(arguments, input);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.err, summary);
    }
}

// A test of its own on a Windows console, where file names cannot hold control characters.
#ifndef _WIN32
TEST(ElegxoiCheck, ShowsControlCharactersOfItsInputVisiblyOnlyOnATerminal) {
    using namespace std::string_literals;
    // ESC "c" resets a terminal, ESC "]0;" retitles its window, U+009B (C2 9B) is a CSI, and so
    // is the byte 9B alone to a terminal in an 8-bit mode. A Greek letter stays as it is.
    const std::string reset = WriteTemporary("reset.txt",
                                             "\x1b"
                                             "c1\n\x7f"
                                             "1018012342\n");
    // A file name holding escape and control bytes, a two-byte CSI and the lone byte 9B, then a
    // Greek letter.
    const std::string named = WriteTemporary(
        "name\x1b]0;x\x07\t\xc2\x9b\x9b"
        "2J\xce\xb1.txt",
        "123456784\n");
    // How the name must be shown on a terminal. Each control byte, each byte of the C2 9B sequence
    // and the lone 9B appear as \x and two hex digits, the tab as \x09, and the Greek letter as it
    // is.
    const std::string shownName = Scratch() +
                                  "name\\x1b]0;x\\x07\\x09\\xc2\\x9b\\x9b"
                                  "2J\xce\xb1.txt";
    const std::string missing = Scratch() + "missing\x1b[2J";
    const std::string shownMissing = Scratch() + "missing\\x1b[2J";
    const std::string table = WriteTemporary("table\x1b[2J.csv", "\x1b[31mΑΦΜ\n123456784\n");
    const std::string shownTable = Scratch() + "table\\x1b[2J.csv";
    const struct {
        std::vector<std::string> arguments;
        std::string onTerminal;
        std::string inPipe;
    } cases[] = {
        {{"amka", reset},
         reset + ":1: '\\x1bc' is not a valid integer value.\n" + reset +
             ":2: '\\x7f1' is not a valid integer value.\n"
             "2 texts: 0 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 2 errors\n",
         reset +
             ":1: '\x1b"
             "c' is not a valid integer value.\n" +
             reset +
             ":2: '\x7f"
             "1' is not a valid integer value.\n"
             "2 texts: 0 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 2 errors\n"},
        {{"afm", named, missing},
         // On a terminal each verdict is written as its line is judged, before what comes next.
         shownName + ":1: ΛΑΘΟΣ\nelegxoi-check: " + shownMissing +
             ": No such file or directory\n1 text: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n",
         "elegxoi-check: " + missing + ": No such file or directory\n" + named +
             ":1: ΛΑΘΟΣ\n1 text: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {{"--column", "1=afm", table},
         shownTable + ":2:\\x1b[31mΑΦΜ: ΛΑΘΟΣ\n1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n",
         table + ":2:\x1b[31mΑΦΜ: ΛΑΘΟΣ\n1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
    };
    // The same run on a raw terminal and into a pipe. Only on the terminal are names and texts
    // escaped; in the pipe every byte goes out as read.
    for (const auto& [arguments, onTerminal, inPipe] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(RunOn(true, arguments), onTerminal);
        EXPECT_EQ(RunOn(false, arguments), inPipe);
    }
    // An unknown kind on the command line is escaped in the same way, on the terminal only.
    EXPECT_TRUE(RunOn(true, {"\x1b[2J"})
                    .starts_with("elegxoi-check: unknown kind '\\x1b[2J': expected afm, amka or "
                                 "iban, or in Greek ΑΦΜ, ΑΜΚΑ or ΙΒΑΝ\nUsage: "));
    EXPECT_TRUE(RunOn(false, {"\x1b[2J"})
                    .starts_with("elegxoi-check: unknown kind '\x1b[2J': expected afm, amka or "
                                 "iban, or in Greek ΑΦΜ, ΑΜΚΑ or ΙΒΑΝ\nUsage: "));
}

TEST(ElegxoiCheck, SaysWhenItsOutputCannotBeWritten) {
    // Every write to /dev/full fails with ENOSPC. Standard output is not read back, and the
    // summary still reaches standard error, with status 2.
    const Result result = RunCommand({"afm"}, "123456784\n", "/dev/full");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "elegxoi-check: standard output: No space left on device\n"
              "1 text: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
}
#endif

TEST(ElegxoiCheck, TakesACtrlZOnStandardInputAsACharacter) {
    Expected expected;
    AddExpected(expected, "afm", "-",
                {"1\x1a"
                 "2",
                 "123456783"},
                true);
    // --all prints both verdicts. The second line's ΣΩΣΤΟ shows that reading went past the Ctrl-Z
    // to the end of the input.
    const Result result = RunCommand({"afm", "--all"},
                                     "1\x1a"
                                     "2\n123456783\n");
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(result.err, Summary(expected));
}

TEST(ElegxoiCheck, WritesTheSameBytesIntoAPipeAsIntoAFile) {
    // A CRLF line, a line starting with ESC, and a UTF-8 Α followed by a lone 0x80 byte.
    const std::string path = WriteTemporary("mixed.txt",
                                            "01018012342\r\n\x1b"
                                            "1018012342\n\xCE\x91\x80\n");
    const Result toFile = RunCommand({"amka", "--all", path});
    // The pipe carries standard output and error together. Matching the file's output followed by
    // its error shows that no byte is changed and that every verdict comes before the summary.
    EXPECT_EQ(RunInPipe({"amka", "--all", path}), toFile.out + toFile.err);
    Expected expected;
    // The third text is Α as one Windows-1253 byte and "?" for the invalid byte.
    AddExpected(expected, "amka", path,
                {"01018012342",
                 "\x1b"
                 "1018012342",
                 "\xC1?"},
                true);
    EXPECT_EQ(toFile.out, expected.out);
    EXPECT_EQ(toFile.err, Summary(expected));
}

#ifdef _WIN32
TEST(ElegxoiCheck, ChecksTheFilesThatAWildcardMatches) {
    // cmd.exe passes "*" and "?" as typed, where a Linux shell would give the matching files.
    const std::string first = WriteTemporary("w1.txt", "123456783\n");
    const std::string second = WriteTemporary("w2.txt", "123456784\n");
    WriteTemporary("w10.dat", "123456784\n");
    // A pattern that matches no file.
    const std::string none = Scratch() + "*.none";
    Expected expected;
    AddExpected(expected, "afm", first, {"123456783"}, true);
    AddExpected(expected, "afm", second, {"123456784"}, true);
    // "w?.txt" matches w1.txt and w2.txt, one character each, but not w10.dat, whose name is
    // longer and whose ending differs. The matches are judged in name order.
    const Result result = RunCommand({"afm", "--all", Scratch() + "w?.txt", none});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, expected.out);
    // A pattern that matches nothing is a file that cannot be opened, as a shell would pass it.
    EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + none + ": ")) << result.err;
    const std::string summary = Summary(expected);
    EXPECT_TRUE(result.err.ends_with(summary)) << result.err;
    // Exactly one line, the unmatched pattern's error, comes before the summary.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - summary.size() - 1) << result.err;
}
#endif

TEST(ElegxoiCheck, RefusesAWrongCommandLine) {
    // Each list is a wrong command line. They include no kind, a misspelt kind or option, a
    // missing or unknown value, a bad --column, table options used with a kind, two tables for one
    // report, and a report named with an ending no report is written as.
    const std::vector<std::string> cases[] = {
        {},
        {"--all"},
        {"afn"},
        {"ΑΦΜ ΑΜΚΑ"},
        {"afm", "--everything"},
        {"afm", "-a"},
        {"afm", "--encoding=latin-1"},
        {"afm", "--encoding"},
        // the options of a table
        {"--column"},
        {"--column", "ΑΦΜ"},
        {"--column", "=afm"},
        {"--column", "ΑΦΜ=afn"},
        {"--column", "0=afm"},
        {"--column=ΑΦΜ=afm", "--separator=|"},
        {"--column=ΑΦΜ=afm", "-d"},
        {"--column=ΑΦΜ=afm", "--report", "-"},
        {"--column=ΑΦΜ=afm", "--report", ""},
        {"--column=ΑΦΜ=afm", "--report="},
        {"--column=ΑΦΜ=afm", "--report", "report.csv", "a.csv", "b.csv"},
        // a report named as a workbook that it would not be
        {"--column=ΑΦΜ=afm", "--report", "report.xlsm"},
        {"--column=ΑΦΜ=afm", "--report=report.ODS"},
        {"afm", "--report", "report.csv"},
        {"afm", "--normalise"},
        {"afm", "--separator=;"},
        {"--all=yes", "--column=ΑΦΜ=afm"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The input is a well-formed AFM. Only a refused command line gives status 2 with empty
        // standard output here.
        const Result result = RunCommand(arguments, "123456783\n");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("elegxoi-check: ")) << result.err;
        EXPECT_NE(result.err.find("\nUsage: elegxoi-check afm|amka|iban"), std::string::npos)
            << result.err;
    }
    // A table named alone that is not there is told as such, not as an unknown kind.
    for (const std::string name : {"missing.xlsx", "folder/missing"}) {
        // A lone argument that is neither a kind nor an existing table is reported as a missing
        // table, whether it has a table's ending or a folder in its path.
        EXPECT_TRUE(
            RunCommand({name}, "")
                .err.starts_with(
                    "elegxoi-check: no table '" + name +
                    "' is there, and no kind is named so: expected afm, amka or iban, or a table\n"
                    "Usage: "))
            << name;
    }
}

// --encoding takes its value after "=" or as the next argument, as the options of tables do.
TEST(ElegxoiCheck, TakesTheEncodingAsTheNextArgumentToo) {
    // One byte \xC1 and eight digits. Under Windows-1253 the byte is a Greek capital alpha; under
    // UTF-8 it is an invalid byte, which becomes "?".
    const std::string path = WriteTemporary("alpha.txt",
                                            "\xC1"
                                            "23456783\n");
    const std::string alpha = path + ":1: ΛΑΘΟΣ: the character 'Α' at position 1 is not a digit\n";
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"afm", "--why", "--encoding=windows-1253", path}, alpha},
        {{"afm", "--why", "--encoding", "windows-1253", path}, alpha},
        {{"afm", "--encoding", "utf-8", "--why", path},
         path + ":1: ΛΑΘΟΣ: the character '?' at position 1 is not a digit\n"},
    };
    for (const auto& [arguments, out] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const Result result = RunCommand(arguments);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, out);
    }
    // --encoding as the last argument has no value to take, so the command stops with status 2 and
    // says so.
    const Result none = RunCommand({"afm", "--encoding"});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.starts_with("elegxoi-check: option '--encoding' needs a value\n"))
        << none.err;
}

TEST(ElegxoiCheck, TakesTheKindInEitherAlphabet) {
    // Each text well formed as the kind meant and as no other.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
    } cases[] = {
        {{"AFM"}, "123456783\n", "-:1: ΣΩΣΤΟ\n"},
        {{"ΑΦΜ"}, "123456783\n", "-:1: ΣΩΣΤΟ\n"},
        {{"Α.Φ.Μ."}, "123456783\n", "-:1: ΣΩΣΤΟ\n"},
        {{"ΑΜΚΑ"}, "01018012342\n", "-:1: ΣΩΣΤΟ\n"},
        {{"ΙΒΑΝ"}, "1601101250000000012300695\n", "-:1: ΣΩΣΤΟ\n"},
        {{"--column", "ΑΦΜ=ΑΦΜ"}, "ΑΦΜ\n123456783\n", "-:2:ΑΦΜ: ΣΩΣΤΟ\n"},
        {{"--column", "1=Α.Μ.Κ.Α."}, "ΑΜΚΑ\n01018012342\n", "-:2:ΑΜΚΑ: ΣΩΣΤΟ\n"},
        {{"--column", "IBAN=IBAN"}, "IBAN\n1601101250000000012300695\n", "-:2:IBAN: ΣΩΣΤΟ\n"},
    };
    // --all is appended so that each well-formed text prints "-:1: ΣΩΣΤΟ", showing it was judged
    // as the kind meant. Status 0 shows that no other text failed.
    for (const auto& [arguments, input, out] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> all = arguments;
        all.push_back("--all");
        const Result result = RunCommand(all, input);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, out);
    }
}

TEST(ElegxoiCheck, GivesItsUsageAndVersion) {
    const Result help = RunCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "Usage: elegxoi-check afm|amka|iban [--why] [--all] [--encoding=utf-8|windows-1253] "
        "[FILE...]\n"
        "  or:  elegxoi-check --column COLUMN=KIND... [--why] [--all] [--normalise] "
        "[--allow-empty]\n"
        "         [--separator=;|,|tab] [--encoding=utf-8|windows-1253] [--sheet=SHEET]\n"
        "         [--report=REPORT] [TABLE...]\n"
        "  or:  elegxoi-check [--why] [--all] [--normalise] [--allow-empty] "
        "[--separator=;|,|tab]\n"
        "         [--encoding=utf-8|windows-1253] [--sheet=SHEET] [--report=REPORT] TABLE...\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
    // --help wins over a kind and over a file that does not exist, and prints the same text.
    EXPECT_EQ(RunCommand({"iban", "--help", "missing.txt"}).out, help.out);

    const Result version = RunCommand({"afm", "--version"});
    EXPECT_EQ(version.status, 0);
    // ELEGXOI_VERSION comes from the build, so the expected line follows the version being built.
    EXPECT_EQ(version.out, std::string("elegxoi-check ") + ELEGXOI_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

// Tables: the columns of a spreadsheet's CSV.

// The UTF-8 `text` in Windows-1253, as a Greek spreadsheet saves it.
std::string InCodePage(std::string_view text) {
    // The buffer is the input's length plus kMaxHeld: room for what Convert writes and for what
    // Finish writes of the bytes it held back. It is then cut to the two counts returned.
    codepage::Utf8ToWindows1253 converter;
    std::string bytes(text.size() + codepage::Utf8ToWindows1253::kMaxHeld, '\0');
    std::size_t size = converter.Convert(text, bytes.data());
    size += converter.Finish(bytes.data() + size);
    bytes.resize(size);
    return bytes;
}

// A payroll table: the numbers of its first row are well formed, of its second not.
const std::string kPayroll =
    "Όνομα;Α.Φ.Μ.;ΑΜΚΑ;IBAN\r\n"
    "Νίκος;123456783;01018012342;1601101250000000012300695\r\n"
    "Μαρία;123456784;01018012343;1601101250000000012300696\r\n";

// A table whose first read of cli::kBlockSize bytes ends in the first byte of `name`, the rest
// of which the next read brings; the AFM of its last row begins with `alpha`.
std::string CutInItsFirstRead(std::string_view name, std::string_view alpha) {
    // Example: rows "123456783,x\n" of 12 bytes are added while the table is below kBlockSize − 24
    // bytes, which leaves it between kBlockSize − 24 and kBlockSize − 13. "123456783," and x's
    // then fill it to kBlockSize − 1 bytes, so `name` starts at the last byte of the first read.
    std::string table = "AFM,Name\n";
    while (table.size() + 24 < cli::kBlockSize) {
        table += "123456783,x\n";
    }
    table += "123456783,";
    table.append(cli::kBlockSize - 1 - table.size(), 'x');
    return table + std::string(name) + "\n" + std::string(alpha) + "23456783,y\n";
}

TEST(ElegxoiCheckTables, JudgesTheNamedColumnsInOnePass) {
    // The same table built twice: the name and the last AFM's first letter in Windows-1253, or in
    // UTF-8, where the two-byte Γ is cut after its first byte.
    const std::string cutWindows = CutInItsFirstRead(InCodePage("Γεώργιος"), InCodePage("Α"));
    const std::string cutUtf8 = CutInItsFirstRead("Γεώργιος", "Α");
    // Every row takes one line, so the last row's line number is the count of line ends. Its AFM
    // begins with Α and fails.
    const std::string cutAlpha = ":" + std::to_string(std::ranges::count(cutUtf8, '\n')) +
                                 ":AFM: ΛΑΘΟΣ: the character 'Α' at position 1 is not a digit\n";
    // Each line after the heading holds one AFM cell, and all but the last row's pass.
    const auto cutCells = static_cast<std::size_t>(std::ranges::count(cutUtf8, '\n') - 1);
    const std::string cutSummary = std::to_string(cutCells) +
                                   " cells: " + std::to_string(cutCells - 1) +
                                   " ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n";
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::string input;
        std::string out;  // for the table "t.csv"
        int status;
        std::string summary;  // the cells checked
    } cases[] = {
        {"three columns, by heading and by number",
         {"--column", "ΑΦΜ=afm", "--column", "ΑΜΚΑ=amka", "--column=4=iban"},
         kPayroll,
         ":3:Α.Φ.Μ.: ΛΑΘΟΣ\n:3:ΑΜΚΑ: ΛΑΘΟΣ\n:3:IBAN: ΛΑΘΟΣ\n",
         1,
         "6 cells: 3 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
        {"every verdict, with its reason and an IBAN's bank",
         {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban", "--all", "--why"},
         kPayroll,
         ":2:Α.Φ.Μ.: ΣΩΣΤΟ\n:2:IBAN: ΣΩΣΤΟ: NATIONAL BANK OF GREECE (ETHNGRAA)\n"
         ":3:Α.Φ.Μ.: ΛΑΘΟΣ: the check digit does not match\n"
         ":3:IBAN: ΛΑΘΟΣ: the check digits do not match (modulo 97)\n",
         1,
         "4 cells: 2 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors\n"},
        {"the line on which each row begins, past line breaks in quotes",
         {"--column", "afm=afm"},
         "\"Επώνυμο\nκαι όνομα\";ΑΦΜ\n\"Α\n\nΒ\";123456784\n\"Γ \"\"Δ\"\"\";123456784\n",
         ":3:ΑΦΜ: ΛΑΘΟΣ\n:6:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "2 cells: 0 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors\n"},
        {"a quoted cell, its quotes no part of it",
         {"--column", "2=afm", "--all"},
         "a,b\nx,\"123456783\"\nx,\"12345\"\"6783\"\n",
         ":2:b: ΣΩΣΤΟ\n:3:b: ΛΑΘΟΣ\n",
         1,
         "2 cells: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"commas found in the heading row",
         {"--column", "ΑΦΜ=afm"},
         "\"Επώνυμο; Όνομα\",ΑΦΜ\r\n\"Α;Β\",123456784\r\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"commas found past a quote inside an unquoted heading, which opens no quoted field",
         {"--column", "ΑΦΜ=afm"},
         "Μέγεθος 5\",ΑΦΜ\nx,123456784\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"tabs found in the heading row",
         {"--column", "ΑΦΜ=afm"},
         "Επώνυμο\tΑΦΜ\nΑ\t123456784\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"a sep= line, which is no row",
         {"--column", "ΑΦΜ=afm"},
         "sep=,\r\nΑ;Β,ΑΦΜ\r\nx;y,123456784\r\n",
         ":3:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"--separator over what the table says",
         {"--column", "ΑΦΜ=afm", "--separator=,"},
         "sep=;\nΑ;Β,ΑΦΜ\nx;y,123456784\n",
         ":3:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"-d as csvkit and xsv spell it",
         {"--column", "ΑΦΜ=afm", "-d", "tab"},
         "Α;Β\tΑΦΜ\nx;y\t123456784\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"a one-column table, whose empty line is a blank row, and a last row without its line "
         "end",
         {"--column", "ΑΦΜ=afm", "--all"},
         "ΑΦΜ\n\n123456783",
         ":3:ΑΦΜ: ΣΩΣΤΟ\n",
         0,
         "1 cell: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors; 1 blank row skipped\n"},
        {"a byte-order mark, and Greek and bad UTF-8 in the cells as the window takes them",
         {"--column", "ΑΦΜ=afm", "--all", "--why"},
         "\xEF\xBB\xBF"
         "ΑΦΜ;x\nΑ23456783;x\n1\xFF"
         "3456783;x\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ: the character 'Α' at position 1 is not a digit\n"
         ":3:ΑΦΜ: ΛΑΘΟΣ: the character '?' at position 2 is not a digit\n",
         1,
         "2 cells: 0 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors\n"},
        {"Windows-1253, as a table that is not UTF-8",
         {"--column", "ΑΦΜ=afm", "--why"},
         InCodePage("Επώνυμο;Α.Φ.Μ.\r\nΠαπαδόπουλος;Α23456783\r\n"),
         ":2:Α.Φ.Μ.: ΛΑΘΟΣ: the character 'Α' at position 1 is not a digit\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"Windows-1253, its first read ending in a byte that could begin a UTF-8 sequence",
         {"--column", "AFM=afm", "--why"},
         cutWindows,
         cutAlpha,
         1,
         cutSummary},
        {"UTF-8, its first read ending inside a character",
         {"--column", "AFM=afm", "--why"},
         cutUtf8,
         cutAlpha,
         1,
         cutSummary},
        {"Windows-1253 when --encoding says so",
         {"--column", "1=afm", "--encoding=windows-1253", "--why"},
         "\xCE\x91\n\xCE\x91"
         "23456783\n",
         // The heading's bytes, two Windows-1253 characters.
         ":2:Ξ‘: ΛΑΘΟΣ: has 10 characters instead of 9\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"without --normalise, a cell judged as the window judges it",
         {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban", "--why"},
         "ΑΦΜ;IBAN\nEL123456783;GR16 0110 1250 0000 0001 2300 695\n"
         "123-456-783;1601101250000000012300695\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ: begins with EL, as a VAT number does; --normalise takes it away\n"
         ":2:IBAN: ΛΑΘΟΣ: begins with GR, which is not typed; --normalise takes it away\n"
         ":3:ΑΦΜ: ΛΑΘΟΣ: has blanks, hyphens or dots inside; --normalise takes them away\n",
         1,
         "4 cells: 1 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
        {"--normalise",
         {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban", "--normalise", "--all"},
         "ΑΦΜ;IBAN\nEL123456783;GR16 0110 1250 0000 0001 2300 695\n"
         "el 123-456-783;\"gr1601101250000000012300695\"\n"
         "\t123456783;G1601101250000000012300695\n",
         ":2:ΑΦΜ: ΣΩΣΤΟ\n:2:IBAN: ΣΩΣΤΟ\n:3:ΑΦΜ: ΣΩΣΤΟ\n:3:IBAN: ΣΩΣΤΟ\n"
         ":4:ΑΦΜ: ΣΩΣΤΟ\n:4:IBAN: ΛΑΘΟΣ\n",
         1,
         "6 cells: 5 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n"},
        {"a character outside the code page named as the cell has it, a \"?\" as \"?\"",
         {"--column", "ΑΦΜ=afm", "--normalise", "--why"},
         "ΑΦΜ;x\n１23456783;x\nEL 1２3456783;x\n\"?\"\"１234567\";x\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ: the character '１' at position 1 is not a digit\n"
         ":3:ΑΦΜ: ΛΑΘΟΣ: the character '２' at position 5 is not a digit\n"
         ":4:ΑΦΜ: ΛΑΘΟΣ: the character '?' at position 1 is not a digit\n",
         1,
         "3 cells: 0 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n"},
        {"--normalise, the letters of what is no prefix kept as the cell has them",
         {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban", "--normalise", "--why"},
         "ΑΦΜ;IBAN\ne12345678;g-160110125000000001230069\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ: the character 'e' at position 1 is not a digit\n"
         ":2:IBAN: ΛΑΘΟΣ: the character 'g' at position 1 is not a digit\n",
         1,
         "2 cells: 0 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors\n"},
        {"a short row, whose missing cells are reported, and a long one",
         {"--column", "ΑΦΜ=afm", "--column", "ΑΜΚΑ=amka", "--all"},
         "Όνομα;ΑΦΜ;ΑΜΚΑ\nx;123456783\nx\ny;123456783;01018012342;z;w\n",
         ":2:ΑΦΜ: ΣΩΣΤΟ\n:2:ΑΜΚΑ: no cell: the row ends before this column\n"
         ":3:ΑΦΜ: no cell: the row ends before this column\n"
         ":3:ΑΜΚΑ: no cell: the row ends before this column\n"
         ":4:ΑΦΜ: ΣΩΣΤΟ\n:4:ΑΜΚΑ: ΣΩΣΤΟ\n",
         1,
         "6 cells: 3 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 3 errors\n"},
        {"an AMKA whose date is not a number, as the error box tells it",
         {"--column", "ΑΜΚΑ=amka"},
         "ΑΜΚΑ\nA1018012342\n",
         ":2:ΑΜΚΑ: 'A1' is not a valid integer value.\n",
         1,
         "1 cell: 0 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 1 error\n"},
        {"every cell well formed",
         {"--column", "ΑΦΜ=afm"},
         "ΑΦΜ\n123456783\n",
         "",
         0,
         "1 cell: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"},
    };
    for (const auto& [what, options, input, out, status, summary] : cases) {
        SCOPED_TRACE(what);
        const std::string path = WriteTemporary("t.csv", input);
        std::vector<std::string> arguments = options;
        arguments.push_back(path);
        const Result result = RunCommand(arguments);
        std::string expected;
        // Prefixes the table's path to each finding. An empty `out` adds nothing, since the loop
        // does not start.
        for (std::size_t at = 0, next; at < out.size(); at = next + 1) {
            next = out.find('\n', at);
            expected += path + out.substr(at, next + 1 - at);
        }
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.err, summary);
    }
    // From standard input the table is named "-", and the AFM column is found by its heading
    // alone.
    const Result piped = RunCommand({"--column", "ΑΦΜ=afm", "--all"}, kPayroll);
    EXPECT_EQ(piped.out, "-:2:Α.Φ.Μ.: ΣΩΣΤΟ\n-:3:Α.Φ.Μ.: ΛΑΘΟΣ\n");
    EXPECT_EQ(piped.err, "2 cells: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
}

TEST(ElegxoiCheckTables, FindsAHeadingAsAUserWritesIt) {
    // Headings as a form would have them, saved in Windows-1253. The one row's AFM in column 3
    // fails, so a column found prints one ΛΑΘΟΣ.
    const std::string table = InCodePage(
        "Α/Α;Ονοματεπώνυμο;Α.Φ.Μ.;Α.Μ.Κ.Α.;IBAN Δικαιούχου;Αριθμός\n1;Χ;123456784;x;x;x\n");
    const struct {
        std::string column;
        std::string heading;  // as the finding names it
    } cases[] = {
        {"ΑΦΜ=afm", "Α.Φ.Μ."},
        {"Α.Φ.Μ.=afm", "Α.Φ.Μ."},
        {"αφμ=afm", "Α.Φ.Μ."},
        {"AFM=afm", "Α.Φ.Μ."},
        {"A.F.M.=afm", "Α.Φ.Μ."},
        {"3=afm", "Α.Φ.Μ."},
        {"amka=afm", "Α.Μ.Κ.Α."},
        {"Αμκα=afm", "Α.Μ.Κ.Α."},
        {"iban δικαιούχου=afm", "IBAN Δικαιούχου"},
        {"ΙΒΑΝ ΔΙΚΑΙΟΎΧΟΥ=afm", "IBAN Δικαιούχου"},  // in Greek capitals
        {"ibandikaiouxou=afm", ""},                  // no transliteration beyond the names
        {"ονοματεπωνυμο=afm", "Ονοματεπώνυμο"},
        {"ΑΡΙΘΜΌΣ=afm", "Αριθμός"},  // the final sigma
        {"Αριθ=afm", ""},
        {"ΑΦ=afm", ""},
        {"7=afm", ""},
    };
    const std::string path = WriteTemporary("t.csv", table);
    for (const auto& [column, heading] : cases) {
        SCOPED_TRACE(column);
        const Result result = RunCommand({"--column", column, path});
        // An empty heading marks a name that must find no column. The run stops with status 2,
        // judges nothing, and lists every heading with its number.
        if (heading.empty()) {
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + path + ": no column "))
                << result.err;
            EXPECT_TRUE(
                result.err.ends_with("; the table's headings: 1 'Α/Α', 2 'Ονοματεπώνυμο', "
                                     "3 'Α.Φ.Μ.', 4 'Α.Μ.Κ.Α.', 5 'IBAN Δικαιούχου', "
                                     "6 'Αριθμός'\nelegxoi-check: no table checked\n"))
                << result.err;
        } else {
            EXPECT_EQ(result.out, path + ":2:" + heading + ": ΛΑΘΟΣ\n");
            EXPECT_EQ(result.err, "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
        }
    }
}

// Offices head a column with more than its kind: the one column whose heading holds the word is
// found, and two such columns are an error unless one is headed by the word alone.
TEST(ElegxoiCheckTables, FindsAColumnByAWordOfItsHeading) {
    const struct {
        std::string headings;  // of a table whose second column holds an AFM that fails
        std::string found;     // the heading that the finding names, or the error
    } cases[] = {
        {"Επωνυμία;ΑΦΜ Αναδόχου", "ΑΦΜ Αναδόχου"},
        {"Επωνυμία;Α.Φ.Μ. ΔΙΚΑΙΟΥΧΟΥ", "Α.Φ.Μ. ΔΙΚΑΙΟΥΧΟΥ"},
        {"Επωνυμία;ΑΦΜ_ΔΙΚΑΙΟΥΧΟΥ", "ΑΦΜ_ΔΙΚΑΙΟΥΧΟΥ"},
        {"supplier;supplier_afm", "supplier_afm"},
        {"ΑΦΜ Αναδόχου;ΑΦΜ", "ΑΦΜ"},
        {"ΑΦΜ Αναδόχου;ΑΦΜ Φορέα",
         "error: more than one column is headed 'ΑΦΜ'; the columns that it finds: 1 'ΑΦΜ "
         "Αναδόχου', 2 'ΑΦΜ Φορέα'\n"},
    };
    for (const auto& [headings, found] : cases) {
        SCOPED_TRACE(headings);
        const std::string path = WriteTemporary("t.csv", headings + "\nx;123456784\n");
        const Result result = RunCommand({"--column", "ΑΦΜ=afm", path});
        // A `found` starting "error: " is the error that must follow the path. substr(7) drops
        // that prefix.
        if (found.starts_with("error: ")) {
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + path + ": " + found.substr(7)))
                << result.err;
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, path + ":2:" + found + ": ΛΑΘΟΣ\n");
            EXPECT_EQ(result.err, "1 cell: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
        }
    }
}

// Cells as real tables hold them: lost leading zeros, which --normalise puts back only where the
// cell was digits alone, and shows; prefixes in Greek letters, dots, a spreadsheet's fraction,
// several numbers and another country's VAT number, each with its reason.
TEST(ElegxoiCheckTables, JudgesCellsAsOfficesWriteThem) {
    // Nine cells, one habit of writing an AFM each. --normalise turns five of them into a
    // well-formed AFM, as the second run's summary requires.
    const std::string path =
        WriteTemporary("t.csv",
                       "Επωνυμία;ΑΦΜ Αναδόχου\nΑ;94019245\nΒ;6959-2015\nΓ;ΕΛ094019245\n"
                       "Δ;094.019.245\nΕ;094019245.0\nΖ;073533221 | 075195407 | 122499275\n"
                       "Η;DE231304408\nΘ;094019245 \nΙ;0317623\n");
    const std::string report = Scratch() + "report.csv";
    // Without --normalise every cell fails, each with the reason that its way of writing gives.
    const Result plain = RunCommand({"--column", "ΑΦΜ=afm", "--why", path});
    EXPECT_EQ(plain.out,
              path +
                  ":2:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: has 8 digits instead of 9: a leading zero may have "
                  "been lost; with it, 094019245 is well formed\n" +
                  path +
                  ":3:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: has blanks, hyphens or dots inside; --normalise takes "
                  "them away\n" +
                  path +
                  ":4:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: begins with ΕΛ, as a VAT number does; --normalise "
                  "takes it away\n" +
                  path +
                  ":5:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: has blanks, hyphens or dots inside; --normalise takes "
                  "them away\n" +
                  path +
                  ":6:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: a spreadsheet turned it into a number with the "
                  "fraction .0; --normalise takes it away\n" +
                  path + ":7:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: holds 3 numbers instead of one\n" + path +
                  ":8:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: is the VAT number of another country (DE), not an "
                  "AFM\n" +
                  path +
                  ":9:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: blanks before or after the number shift its digits; "
                  "--normalise takes them away\n" +
                  path +
                  ":10:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: has 7 digits instead of 9: two leading zeros may have "
                  "been lost; with them, 000317623 is not well formed either\n");
    EXPECT_EQ(plain.err, "9 cells: 0 ΣΩΣΤΟ, 9 ΛΑΘΟΣ, 0 errors\n");
    const Result normalised =
        RunCommand({"--column", "ΑΦΜ=afm", "--why", "--normalise", "--report", report, path});
    // No zero before 6959-2015, whose hyphen shows a number typed by hand, and none offered.
    EXPECT_EQ(normalised.out,
              path + ":3:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: has 8 characters instead of 9\n" + path +
                  ":7:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: holds 3 numbers instead of one\n" + path +
                  ":8:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: is the VAT number of another country (DE), not an "
                  "AFM\n" +
                  path +
                  ":10:ΑΦΜ Αναδόχου: ΛΑΘΟΣ: the check digit does not match; judged as 000317623, "
                  "its leading zeros put back\n");
    EXPECT_EQ(normalised.err, "9 cells: 5 ΣΩΣΤΟ, 4 ΛΑΘΟΣ, 0 errors\n");
    // The report keeps every row and adds, for the AFM, the verdict, the text as checked and the
    // reason. The checked text is empty where no single number could be taken from the cell.
    EXPECT_EQ(ReadFile(report),
              "Επωνυμία;ΑΦΜ Αναδόχου;ΑΦΜ Αναδόχου: έλεγχος;ΑΦΜ Αναδόχου: όπως ελέγχθηκε;"
              "ΑΦΜ Αναδόχου: αιτία\n"
              "Α;94019245;ΣΩΣΤΟ;094019245;\n"
              "Β;6959-2015;ΛΑΘΟΣ;69592015;has 8 characters instead of 9\n"
              "Γ;ΕΛ094019245;ΣΩΣΤΟ;094019245;\n"
              "Δ;094.019.245;ΣΩΣΤΟ;094019245;\n"
              "Ε;094019245.0;ΣΩΣΤΟ;094019245;\n"
              "Ζ;073533221 | 075195407 | 122499275;ΛΑΘΟΣ;;holds 3 numbers instead of one\n"
              "Η;DE231304408;ΛΑΘΟΣ;;is the VAT number of another country (DE), not an AFM\n"
              "Θ;094019245 ;ΣΩΣΤΟ;094019245;\n"
              "Ι;0317623;ΛΑΘΟΣ;000317623;the check digit does not match\n");
    // Under --all a well-formed verdict also says what was put back to reach it.
    const Result all = RunCommand({"--column", "ΑΦΜ=afm", "--normalise", "--all", "--why", path});
    EXPECT_TRUE(all.out.starts_with(path +
                                    ":2:ΑΦΜ Αναδόχου: ΣΩΣΤΟ: judged as 094019245, its leading "
                                    "zero put back\n" +
                                    path + ":3:"))
        << all.out;
}

// The shortest command checks a payroll: each column whose heading names a kind, as that kind.
TEST(ElegxoiCheckTables, ChecksATableNamedAlone) {
    // Two rows of the payroll. The second row's 94019245 and GR-prefixed IBAN pass only because of
    // --normalise, and its AMKA fails.
    const std::string path =
        WriteTemporary("payroll.csv",
                       "Επώνυμο;Α.Φ.Μ.;ΑΜΚΑ;IBAN Δικαιούχου;Σημείωση για ΑΦΜ/ΑΜΚΑ\n"
                       "Α;094019245;01018012342;1601101250000000012300695;x\n"
                       "Β;94019245;01018012343;GR8002601230000000123456789;y\n");
    const Result result = RunCommand({"--normalise", path});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, path + ":3:ΑΜΚΑ: ΛΑΘΟΣ\n");
    // A heading that names two kinds names neither.
    EXPECT_EQ(result.err, "elegxoi-check: " + path +
                              ": checks the columns 2 'Α.Φ.Μ.' as ΑΦΜ, 3 'ΑΜΚΑ' as ΑΜΚΑ, 4 'IBAN "
                              "Δικαιούχου' as IBAN\n"
                              "6 cells: 5 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
    // A table on standard input, named alone as "-", is also checked by its headings.
    const Result piped = RunCommand({"-"}, "ΑΦΜ\n123456783\n");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err,
              "elegxoi-check: -: checks the columns 1 'ΑΦΜ' as ΑΦΜ\n"
              "1 cell: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n");
    // No heading names a kind, so a table named alone has nothing to check and is refused.
    const std::string none = WriteTemporary("none.csv", "Όνομα;Αριθμός\nx;1\n");
    const Result refused = RunCommand({none});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.starts_with(
        "elegxoi-check: " + none +
        ": no heading names a kind, ΑΦΜ, ΑΜΚΑ or IBAN: name the columns to check with --column; "
        "the table's headings: 1 'Όνομα', 2 'Αριθμός'\n"))
        << refused.err;
}

// An empty cell is not a wrong number: ΚΕΝΟ, counted apart, failing the run unless
// --allow-empty; a row of empty fields, as spreadsheets leave at the end, is skipped and stays
// as it is in the report.
TEST(ElegxoiCheckTables, CountsEmptyCellsApartAndSkipsBlankRows) {
    // Row Α has an empty IBAN, Β a blank AFM, Γ an AFM of "-", and the last two rows are blank,
    // one of empty fields and one with a quoted empty field.
    const std::string path = WriteTemporary("t.csv",
                                            "Όνομα;ΑΦΜ;IBAN\nΑ;123456783;\n"
                                            "Β;  ;1601101250000000012300695\n"
                                            "Γ;-;1601101250000000012300695\n;;\n;\"\";\n");
    const std::string report = Scratch() + "report.csv";
    const std::vector<std::string> columns = {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban"};
    std::vector<std::string> arguments = columns;
    arguments.insert(arguments.end(), {"--report", report, path});
    // Three rows of two checked columns make the 6 cells; the blank rows are counted apart as
    // skipped. The two ΚΕΝΟ cells fail the run.
    const Result result = RunCommand(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              path + ":2:IBAN: ΚΕΝΟ\n" + path + ":3:ΑΦΜ: ΚΕΝΟ\n" + path + ":4:ΑΦΜ: ΛΑΘΟΣ\n");
    EXPECT_EQ(result.err, "6 cells: 3 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 2 ΚΕΝΟ, 0 errors; 2 blank rows skipped\n");
    // Blank rows come back in the report exactly as written. A ΚΕΝΟ cell gets no reason, and an
    // IBAN's bank is given only for a well-formed one.
    EXPECT_EQ(ReadFile(report),
              "Όνομα;ΑΦΜ;ΑΦΜ: έλεγχος;ΑΦΜ: αιτία;IBAN;IBAN: έλεγχος;IBAN: αιτία;IBAN: τράπεζα\n"
              "Α;123456783;ΣΩΣΤΟ;;;ΚΕΝΟ;;\n"
              "Β;  ;ΚΕΝΟ;;1601101250000000012300695;ΣΩΣΤΟ;;NATIONAL BANK OF GREECE (ETHNGRAA)\n"
              "Γ;-;ΛΑΘΟΣ;has 1 character instead of 9;1601101250000000012300695;ΣΩΣΤΟ;;"
              "NATIONAL BANK OF GREECE (ETHNGRAA)\n"
              ";;;;;;;\n;\"\";;;;;;\n");
    // A cell that --normalise empties is empty too; --allow-empty lets the run pass.
    arguments = columns;
    // With --normalise the "-" is emptied too, giving three ΚΕΝΟ. --allow-empty then lets the run
    // pass.
    arguments.insert(arguments.end(), {"--normalise", "--allow-empty", path});
    const Result allowed = RunCommand(arguments);
    EXPECT_EQ(allowed.status, 0);
    EXPECT_EQ(allowed.out, "");
    EXPECT_EQ(allowed.err, "6 cells: 3 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 3 ΚΕΝΟ, 0 errors; 2 blank rows skipped\n");
}

// A report checked again has the columns that the first check added replaced, not added twice,
// and they are never taken for columns to check: its report is the table's own.
TEST(ElegxoiCheckTables, ReplacesTheColumnsThatAnEarlierReportAdded) {
    const std::string path = WriteTemporary("t.csv", kPayroll);
    const std::string first = Scratch() + "first.csv";
    const std::string again = Scratch() + "again.csv";
    const std::string direct = Scratch() + "direct.csv";
    // The first report holds the payroll with its added columns, which the second run must
    // recognise.
    ASSERT_EQ(RunCommand({"--normalise", "--report", first, path}).status, 1);
    // Checking the first report finds the payroll's own columns at their new places, 2, 6 and 10.
    // Its report must equal one made straight from the table.
    const Result result = RunCommand({"--report", again, first});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + first +
                                       ": checks the columns 2 'Α.Φ.Μ.' as ΑΦΜ, 6 'ΑΜΚΑ' as "
                                       "ΑΜΚΑ, 10 'IBAN' as IBAN\n"))
        << result.err;
    ASSERT_EQ(RunCommand({"--report", direct, path}).status, 1);
    EXPECT_EQ(ReadFile(again), ReadFile(direct));
    // Named by --column as well, the added columns are not taken for the AFM column, whose heading
    // they begin with.
    const Result byName = RunCommand({"--column", "ΑΦΜ=afm", "--report", again, first});
    EXPECT_EQ(byName.status, 1);
    EXPECT_TRUE(
        ReadFile(again).starts_with("Όνομα;Α.Φ.Μ.;Α.Φ.Μ.: έλεγχος;Α.Φ.Μ.: αιτία;ΑΜΚΑ;ΑΜΚΑ: "
                                    "έλεγχος;ΑΜΚΑ: όπως ελέγχθηκε;ΑΜΚΑ: αιτία;IBAN;"))
        << ReadFile(again);
    // Nor found by a word of their heading, which they share with the column's.
    const std::string tender = WriteTemporary("tender.csv", "Α/Α;ΑΦΜ Αναδόχου\n1;123456783\n");
    // `first` now holds the tender table's report, whose added headings contain the word ΑΦΜ. Had
    // they been found, two columns would match and the run would fail.
    ASSERT_EQ(RunCommand({"--column", "ΑΦΜ=afm", "--report", first, tender}).status, 0);
    const Result byWord = RunCommand({"--column", "ΑΦΜ=afm", "--report", again, first});
    EXPECT_EQ(byWord.status, 0) << byWord.err;
    EXPECT_EQ(ReadFile(again),
              "Α/Α;ΑΦΜ Αναδόχου;ΑΦΜ Αναδόχου: έλεγχος;ΑΦΜ Αναδόχου: αιτία\n"
              "1;123456783;ΣΩΣΤΟ;\n");
}

TEST(ElegxoiCheckTables, RefusesColumnsThatAreNotThereOrNamedTwice) {
    // Two headings that only differ in dots: αφμ matches both, and column 4 does not exist.
    const std::string path = WriteTemporary("t.csv", "ΑΦΜ;Α.Φ.Μ.;ΑΜΚΑ\n1;2;3\n");
    const struct {
        std::vector<std::string> columns;
        std::string error;
    } cases[] = {
        {{"αφμ=afm"}, "more than one column is headed 'αφμ'"},
        {{"ΑΦΜ Εργαζομένου=afm"}, "no column headed 'ΑΦΜ Εργαζομένου'"},
        {{"4=afm"}, "no column 4"},
        {{"99999999999999999999999=afm"}, "no column 99999999999999999999999;"},
        {{"0004=afm"}, "no column 0004;"},
        {{"ΑΜΚΑ=amka", "3=afm"}, "'3=afm' names a column already named"},
    };
    for (const auto& [columns, error] : cases) {
        SCOPED_TRACE(error);
        // Each column is given as one "--column=..." argument, followed by the table.
        std::vector<std::string> arguments;
        for (const std::string& column : columns) {
            arguments.push_back("--column=" + column);
        }
        arguments.push_back(path);
        const Result result = RunCommand(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + path + ": " + error)) << result.err;
        EXPECT_TRUE(result.err.ends_with("\nelegxoi-check: no table checked\n")) << result.err;
    }
}

TEST(ElegxoiCheckTables, TellsWhereATableIsBadAndWritesNoReport) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        std::string input;
        std::string out;    // the findings of the rows before the fault, for "t.csv"
        std::string error;  // after "t.csv"
    } cases[] = {
        // The cells of the row before the quote are judged.
        {"a quote never closed", "ΑΦΜ;Όνομα\n123456784;x\n123456784;\"Α\n\nΒ\n123456784;y\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n:3:ΑΦΜ: ΛΑΘΟΣ\n", ":3: a quote opened on this line is never closed"},
        {"a NUL byte",
         "ΑΦΜ\r\n123456784\r\n12\0"s
         "3\r\n",
         ":2:ΑΦΜ: ΛΑΘΟΣ\n",
         ":3: a NUL byte, which a text table never holds: save the table as CSV"},
        {"a table saved as UTF-16", "\xFF\xFE\x91\x03\n\0"s, "",
         ":1: the table is UTF-16: save it as CSV or as CSV UTF-8"},
        // Workbooks by their first bytes, whatever their names: the first entry of a zip
        // archive that ends there, and an OLE2 compound file.
        {"an Excel workbook cut short",
         "PK\x03\x04\x14\0\x06\0\b\0\0\0!\0\x62\xEE\x9D\x68\x5E\x01\0\0\x90\x04\0\0\x13\0\x08\x02"
         "[Content_Types].xml"
         "\0\0xl/workbook.xml"s,
         "", ": the workbook is damaged or cut short: its zip archive cannot be read"},
        {"an OpenDocument spreadsheet cut short",
         "PK\x03\x04\x14\0\0\0\0\0\0\0\0\0\x85\x6C\x39\x8A\x2E\0\0\0\x2E\0\0\0\x08\0\0\0"
         "mimetypeapplication/vnd.oasis.opendocument.spreadsheet"s,
         "", ": the workbook is damaged or cut short: its zip archive cannot be read"},
        {"an Excel 97-2003 workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0"s, "",
         ": the table is an Excel 97-2003 workbook (.xls): save it as .xlsx or as CSV"},
        {"an empty table", "", "", ":1: the table is empty: it has no heading row"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", "",
         ":1: the table is empty: it has no heading row"},
        {"a heading row alone", "ΑΦΜ;Όνομα\r\n", "",
         ":1: the table has its heading row alone, and no rows to check"},
        {"a sep= line and a heading row", "sep=;\nΑΦΜ;Όνομα", "",
         ":2: the table has its heading row alone, and no rows to check"},
        {"a heading row that is not UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF"
         "ΑΦΜ;\xC1\n123456783;x\n",
         "", ":1: the heading row is not valid UTF-8: give the table's encoding with --encoding"},
        {"a heading row that is not Windows-1253", "\xC1\xD6\xCC;\xFF\n123456783;x\n", "",
         ":1: the heading row is not valid Windows-1253: give the table's encoding with "
         "--encoding"},
    };
    for (const auto& [what, input, out, error] : cases) {
        SCOPED_TRACE(what);
        const std::string path = WriteTemporary("t.csv", input);
        const std::string report = Scratch() + "report.csv";
        // The report is removed before each run, so any file found afterwards was written by this
        // run.
        std::filesystem::remove(report);
        std::string expected;
        for (std::size_t at = 0, next; at < out.size(); at = next + 1) {
            next = out.find('\n', at);
            expected += path + out.substr(at, next + 1 - at);
        }
        // A report is asked for in every case, so every fault must also leave it unwritten.
        const Result result = RunCommand({"--column", "1=afm", "--report", report, path});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "elegxoi-check: " + path + error + "\n" + "elegxoi-check: " + report +
                                  ": no report written\n"
                                  "elegxoi-check: no table checked\n");
        // Nothing is left beside the table: neither the report nor a part of one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scratch()),
                                std::filesystem::directory_iterator()),
                  3)  // the table, standard output and standard error
            << result.err;
    }
}

// A quoted field past three lines, or one whose line breaks come with a row's worth of
// separators, is most often a quote that took in the rows up to the next one: told, though it
// changes no verdict and no exit status.
TEST(ElegxoiCheckTables, WarnsOfAQuotedFieldThatMayHaveTakenInRows) {
    const struct {
        const char* what;
        std::string input;
        std::vector<std::pair<int, int>> warned;  // the first and last line of each field
    } cases[] = {
        {"an address of three lines, after a field that holds separators on one line",
         "ΑΦΜ;Διεύθυνση;Σημείωση\n123456783;\"Ερμού 5; 105 63; Αθήνα\";x\n"
         "123456783;\"Ερμού 5\nΑθήνα\n105 63\";x\n",
         {}},
        {"a note of two lines with fewer separators than a row",
         "ΑΦΜ;Διεύθυνση;Σημείωση\n123456783;\"Ερμού 5; Αθήνα\nΤ.Κ. 105 63\";x\n",
         {}},
        {"a heading of two lines in a table of one column, which has no separators",
         "\"ΑΦΜ\nεργαζομένου\"\n123456783\n",
         {}},
        {"a field of four lines",
         "ΑΦΜ;Σημείωση\n123456783;\"α\nβ\nγ\nδ\"\n123456783;x\n",
         {{2, 5}}},
        {"a quote that took in the next row",
         "ΑΦΜ;Όνομα;Σημείωση\n123456783;\"Γιώργος;x\n123456783;Μαρία;y\n123456783;Ελένη;\"z\"\n",
         {{2, 4}}},
        {"one line break and a row's worth of separators, twice",
         "ΑΦΜ,Όνομα\n\"123456783\",\"Doe, John\nRoe\"\n123456783,\"a,\nb\"\n",
         {{2, 3}, {4, 5}}},
    };
    for (const auto& [what, input, warned] : cases) {
        SCOPED_TRACE(what);
        const std::string path = WriteTemporary("t.csv", input);
        const Result result = RunCommand({"--column", "1=afm", path});
        std::string warnings;
        // One warning line per field, from its first line to its last, in the order the fields
        // occur.
        for (const auto& [first, last] : warned) {
            warnings += "elegxoi-check: " + path + ":" + std::to_string(first) +
                        ": warning: a quoted field runs from this line to line " +
                        std::to_string(last) + ": the lines inside it are one cell, not rows\n";
        }
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with(warnings)) << result.err;
        // The summary alone after the warnings.
        EXPECT_EQ(result.err.find('\n', warnings.size()), result.err.size() - 1) << result.err;
    }
}

// The rows of a table as its bytes hold them: each field with its quotes, and the line end.
struct RawRow {
    // Each field keeps its quotes, so joining the fields again gives back the row's bytes.
    std::vector<std::string> fields;
    // "\n", "\r\n", or empty for a last row that has no line end.
    std::string end;
};

// Splits `bytes` into rows and fields. A quote toggles the quoted state, and the separator and LF
// count only outside quotes. Example with ';': "a;\"b;c\"\r\nd" gives a row of a and "b;c" with
// its quotes ending "\r\n", then a row of d with no end.
std::vector<RawRow> RawRows(std::string_view bytes, char separator) {
    // Starts with one empty row, and each LF outside quotes adds the next.
    std::vector<RawRow> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A doubled quote toggles twice and leaves the state as it was, so escaped quotes need no
        // case of their own.
        if (c == '"') {
            quoted = !quoted;
        }
        if (!quoted && (c == separator || c == '\n')) {
            if (c == '\n' && field.ends_with('\r')) {
                field.pop_back();
                rows.back().end = "\r";
            }
            rows.back().fields.push_back(std::move(field));
            field.clear();
            if (c == '\n') {
                rows.back().end += "\n";
                rows.emplace_back();
            }
            continue;
        }
        field += c;
    }
    // After a final LF the last row is empty and is dropped. Otherwise its last field is kept,
    // even when empty, as after a trailing separator. A CR alone at the end stays inside that
    // field.
    if (!field.empty() || !rows.back().fields.empty()) {
        rows.back().fields.push_back(std::move(field));
    } else {
        rows.pop_back();
    }
    return rows;
}

// `report` without the fields at `added` in each row.
std::string WithoutAdded(std::string_view report, char separator,
                         const std::vector<std::size_t>& added) {
    // Rejoins the fields not in `added` with the separator, then the row's end. Example: fields a,
    // b, c, d with `added` {2} give "a;b;d".
    std::string table;
    for (const RawRow& row : RawRows(report, separator)) {
        bool first = true;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (std::find(added.begin(), added.end(), i) == added.end()) {
                table += (first ? "" : std::string(1, separator)) + row.fields[i];
                first = false;
            }
        }
        table += row.end;
    }
    return table;
}

TEST(ElegxoiCheckTables, WritesAReportFromWhichTheTableComesBackByteForByte) {
    const struct {
        const char* what;
        std::string preamble;  // before the heading row: a byte-order mark, a sep= line
        std::string table;
        char separator;
        std::vector<std::string> options;
        std::vector<std::size_t> added;  // the report's new fields
        std::string headings;            // the report's heading row, UTF-8
        std::string summary;
    } cases[] = {
        {"UTF-8 with a byte-order mark, quotes and line breaks in fields",
         "\xEF\xBB\xBF",
         "\"Ονοματεπώνυμο\r\n(επώνυμο πρώτα)\";ΑΦΜ;\"Σημείωση; \"\"ένα\"\"\";IBAN\r\n"
         "\"Παπαδόπουλος\r\nΓιώργος\";123456783;\"α\"\"β\";1601101250000000012300695\r\n"
         "\"Οικονόμου\";\"123456784\";;\"1601101250000000012300696\"\r\n"
         ";;;\r\n",
         ';',
         {"--column", "ΑΦΜ=afm", "--column", "IBAN=iban"},
         {2, 3, 6, 7, 8},
         "\"Ονοματεπώνυμο\r\n(επώνυμο πρώτα)\";ΑΦΜ;ΑΦΜ: έλεγχος;ΑΦΜ: αιτία;\"Σημείωση; "
         "\"\"ένα\"\"\";IBAN;IBAN: έλεγχος;IBAN: αιτία;IBAN: τράπεζα\r\n",
         "4 cells: 2 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors; 1 blank row skipped\n"},
        {"Windows-1253 with a sep= line",
         "sep=;\n",
         InCodePage("Επώνυμο;Α.Φ.Μ.;ΑΜΚΑ\nΝικολάου;EL123456783;01018012342\nΓεωργίου;12345678\n"),
         ';',
         {"--column", "ΑΦΜ=afm", "--column", "3=amka"},
         {2, 3, 5, 6},
         "Επώνυμο;Α.Φ.Μ.;Α.Φ.Μ.: έλεγχος;Α.Φ.Μ.: αιτία;ΑΜΚΑ;ΑΜΚΑ: έλεγχος;ΑΜΚΑ: αιτία\n",
         // The short row's missing AMKA is among the errors.
         "4 cells: 1 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 1 error\n"},
        {"commas, the checked column last, the last row without its line end",
         "",
         "Name,AMKA\n\"Doe, John\",A1018012342\nRoe,\"0101801234\"\r\n,",
         ',',
         {"--column", "amka=amka"},
         {2, 3},
         "Name,AMKA,AMKA: έλεγχος,AMKA: αιτία\n",
         "2 cells: 0 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 1 error; 1 blank row skipped\n"},
        // The reason of the first AFM names the quote: "the character '\"' at position 3".
        {"quotes in a checked heading and in a reason, and a CR alone at the end of the table",
         "",
         "Name;\"ΑΦΜ \"\"νέο\"\"\";Note\na;\"12\"\"456783\";x\nb;123456784;y\r",
         ';',
         {"--column", "ΑΦΜ \"νέο\"=afm"},
         {2, 3},
         "Name;\"ΑΦΜ \"\"νέο\"\"\";\"ΑΦΜ \"\"νέο\"\": έλεγχος\";\"ΑΦΜ \"\"νέο\"\": αιτία\";Note\n",
         "2 cells: 0 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 0 errors\n"},
    };
    for (const auto& [what, preamble, table, separator, options, added, headings, summary] :
         cases) {
        SCOPED_TRACE(what);
        const std::string input = preamble + table;
        const std::string path = WriteTemporary("t.csv", input);
        const std::string reportPath = Scratch() + "report.csv";
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"--report", reportPath, path});
        const Result result = RunCommand(arguments);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.err, summary);
        const std::string report = ReadFile(reportPath);
        // The preamble comes through unchanged at the front of the report.
        ASSERT_TRUE(report.starts_with(preamble));
        const std::string reported = report.substr(preamble.size());
        // With the added fields taken out, the report must be the table again, quotes, line ends
        // and blank rows included.
        EXPECT_EQ(WithoutAdded(reported, separator, added), table);
        // Only the sep= case's table is in Windows-1253, and its report's headings are compared in
        // that code page.
        const bool utf8 = !preamble.starts_with("sep");
        EXPECT_TRUE(reported.starts_with(utf8 ? headings : InCodePage(headings))) << reported;
    }
}

TEST(ElegxoiCheckTables, ReadsRowsCutBetweenReads) {
    // Rows over several reads, some quoted across lines, so that reads end inside a field, inside
    // quotes and between a "\r" and its "\n".
    std::string input = "Όνομα;ΑΦΜ;Σημείωση\r\n";
    std::string expected;  // the findings, after the table's name
    std::uint64_t line = 2;
    std::size_t rows = 0;
    std::size_t wrongs = 0;
    // Rows are added until the input passes 5·kBlockSize bytes. Every third row has a failing AFM
    // and every seventh a quoted name holding a separator and a CRLF. Blanks and x's vary the row
    // lengths, so reads end at many different places.
    for (std::size_t row = 0; input.size() < 5 * cli::kBlockSize; ++row) {
        const bool quoted = row % 7 == 3;
        const std::string name = quoted ? "\"Α;\r\nΒ\"" : "Γιώργος" + std::string(row % 5, ' ');
        const bool wrong = row % 3 == 0;
        input += name + ";" + (wrong ? "123456784" : "123456783") + ";" +
                 std::string(row % 11, 'x') + "\r\n";
        if (wrong) {
            expected += ":" + std::to_string(line) + ":ΑΦΜ: ΛΑΘΟΣ\n";
            ++wrongs;
        }
        line += quoted ? 2 : 1;
        ++rows;
    }
    const std::string path = WriteTemporary("t.csv", input);
    const std::string reportPath = Scratch() + "report.csv";
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "through a pipe" : "from a file");
        std::vector<std::string> arguments = {"--column", "ΑΦΜ=afm", "--report", reportPath};
        if (!piped) {
            arguments.push_back(path);
        }
        // Without a table argument the table comes through the pipe and is named "-". The report
        // path is reused and replaced by the second run.
        const Result result = RunCommand(arguments, piped ? input : std::string_view());
        std::string findings;
        for (std::size_t at = 0, next; at < expected.size(); at = next + 1) {
            next = expected.find('\n', at);
            findings += (piped ? "-" : path) + expected.substr(at, next + 1 - at);
        }
        EXPECT_EQ(result.out, findings);
        EXPECT_EQ(result.err, std::to_string(rows) + " cells: " + std::to_string(rows - wrongs) +
                                  " ΣΩΣΤΟ, " + std::to_string(wrongs) + " ΛΑΘΟΣ, 0 errors\n");
        // The report without its two added columns, 2 and 3, is the input again.
        EXPECT_EQ(WithoutAdded(ReadFile(reportPath), ';', {2, 3}), input);
    }
}

TEST(ElegxoiCheckTables, WritesEachVerdictReasonAndBankIntoTheReport) {
    // Four rows: a well-formed pair; a bank code not in the list with an AMKA starting with a
    // letter; a GR prefix with a failing AMKA; and an AMKA starting with a fullwidth digit.
    const std::string path = WriteTemporary("t.csv",
                                            "IBAN,ΑΜΚΑ\n"
                                            "1601101250000000012300695,01018012342\n"
                                            "4099901250000000012300695,A1018012342\n"
                                            "GR1601101250000000012300695,01018012343\n"
                                            "1601101250000000012300695,０1018012342\n");
    // Over an earlier report, which it replaces, named from the current folder.
    const std::string reportPath = WriteTemporary("report.csv", "an older report\n");
    // The report is named relative to the current folder, over a file that is already there.
    const Result result = RunCommand({"--column=IBAN=iban", "--column=ΑΜΚΑ=amka", "--report",
                                      std::filesystem::relative(reportPath).string(), path});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, path + ":3:ΑΜΚΑ: 'A1' is not a valid integer value.\n" + path +
                              ":4:IBAN: ΛΑΘΟΣ\n" + path + ":4:ΑΜΚΑ: ΛΑΘΟΣ\n" + path +
                              ":5:ΑΜΚΑ: '?1' is not a valid integer value.\n");
    EXPECT_EQ(result.err, "8 cells: 4 ΣΩΣΤΟ, 2 ΛΑΘΟΣ, 2 errors\n");
    // A well-formed IBAN of an unlisted bank stays ΣΩΣΤΟ. An AMKA error puts the window's message
    // in the verdict column and the character named in the reason, and a reason holding a comma is
    // quoted.
    EXPECT_EQ(ReadFile(reportPath),
              "IBAN,IBAN: έλεγχος,IBAN: αιτία,IBAN: τράπεζα,ΑΜΚΑ,ΑΜΚΑ: έλεγχος,ΑΜΚΑ: αιτία\n"
              "1601101250000000012300695,ΣΩΣΤΟ,,NATIONAL BANK OF GREECE (ETHNGRAA),"
              "01018012342,ΣΩΣΤΟ,\n"
              "4099901250000000012300695,ΣΩΣΤΟ,,bank code 999 is not in the list of Greek banks,"
              "A1018012342,'A1' is not a valid integer value.,the character 'A' at position 1 is "
              "not a digit\n"
              "GR1601101250000000012300695,ΛΑΘΟΣ,\"begins with GR, which is not typed; "
              "--normalise takes it away\",,01018012343,ΛΑΘΟΣ,the check digit does not match "
              "(Luhn test)\n"
              // The window's error box shows "?", the reason the character typed.
              "1601101250000000012300695,ΣΩΣΤΟ,,NATIONAL BANK OF GREECE (ETHNGRAA),"
              "０1018012342,'?1' is not a valid integer value.,the character '０' at position 1 "
              "is not a digit\n");
}

// A workbook's sheet holds 16384 columns: a table whose report would have more gets none, and
// the advice to write it as CSV; the table is checked all the same.
TEST(ElegxoiCheckTables, WritesAWorkbookReportOfAsManyColumnsAsASheetHolds) {
    // The report adds two columns after the AFM's.
    for (const std::size_t columns : {16382, 16383}) {
        SCOPED_TRACE(columns);
        std::string table = "ΑΦΜ";
        for (std::size_t column = 1; column < columns; ++column) {
            table += ";x";
        }
        // The row holds `columns` fields: the AFM, then columns − 1 empty ones.
        table += "\n123456783" + std::string(columns - 1, ';') + "\n";
        const std::string path = WriteTemporary("wide.csv", table);
        const std::string report = Scratch() + "wide.xlsx";
        std::filesystem::remove(report);
        const Result result = RunCommand({"--column", "ΑΦΜ=afm", "--report", report, path});
        // 16382 columns plus the two added make 16384, which fits. 16383 make 16385, which does
        // not, so that report is refused while the cell is still judged.
        const bool fits = columns + 2 <= 16384;
        EXPECT_EQ(result.status, fits ? 0 : 2);
        EXPECT_EQ(result.err, (fits ? std::string()
                                    : "elegxoi-check: " + report +
                                          ": a workbook's sheet holds at most 1048576 rows and "
                                          "16384 columns: write the report of this table as "
                                          "CSV\n") +
                                  "1 cell: 1 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n");
        EXPECT_EQ(std::filesystem::exists(report), fits);
    }
}

TEST(ElegxoiCheckTables, RefusesAReportThatWouldReplaceItsTable) {
    const std::string path = WriteTemporary("t.csv", kPayroll);
    // The table's own path, and the same file spelt through "./".
    std::vector<std::string> same = {path, Scratch() + "./t.csv"};
#ifndef _WIN32
    // Any links left by an earlier run are removed, so they can be made again.
    for (const char* link : {"hard.csv", "soft.csv"}) {
        std::filesystem::remove(Scratch() + link);
    }
    std::filesystem::create_hard_link(path, Scratch() + "hard.csv");
    std::filesystem::create_symlink(path, Scratch() + "soft.csv");
    same.push_back(Scratch() + "hard.csv");
    same.push_back(Scratch() + "soft.csv");
#endif
    for (const std::string& report : same) {
        SCOPED_TRACE(report);
        const Result result = RunCommand({"--column", "ΑΦΜ=afm", "--report", report, path});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + report +
                                           ": the report would replace the table it is made "
                                           "from\n"))
            << result.err;
        // The table is unchanged after each refusal.
        EXPECT_EQ(ReadFile(path), kPayroll);
    }
#ifndef _WIN32
    // Standard input too, when it is the table's file.
    posix_spawn_file_actions_t actions;
    // Standard input is the table's own file, and the report is named after that file.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = Spawn(actions, {"--column", "ΑΦΜ=afm", "--report", path});
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ReadFile(path), kPayroll);
#endif
    // Renamed over any of these, the report would take its place and leave the file it names, if
    // any, as it was.
    std::filesystem::create_directories(Scratch() + "folder.csv");
    // An earlier report, made read-only below.
    const std::string readOnly = WriteTemporary("read-only.csv", "an older report\n");
#ifdef _WIN32
    SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
#else
    // Read rights only, so no one may write the file.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    std::filesystem::create_directories(Scratch() + "data");
    const std::string linked = WriteTemporary("data/report.csv", "an older report\n");
    std::filesystem::remove(Scratch() + "link.csv");
    // A relative symbolic link to a report inside data/.
    std::filesystem::create_symlink("data/report.csv", Scratch() + "link.csv");
#endif
    const struct {
        std::string report;
        std::string error;
    } refused[] = {
        {Scratch() + "folder.csv", "a report replaces a file, not a folder or a device"},
        {readOnly, "a report does not replace a read-only file"},
#ifndef _WIN32
        {"/dev/null", "a report replaces a file, not a folder or a device"},
        {Scratch() + "link.csv",
         "a report does not replace a symbolic link: name the file it points to"},
        {"/dev/stdout", "a report does not replace a symbolic link: name the file it points to"},
#endif
    };
    for (const auto& [report, error] : refused) {
        SCOPED_TRACE(report);
        const Result result = RunCommand({"--column", "ΑΦΜ=afm", "--report", report, path});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("elegxoi-check: " + report + ": " + error + "\n"))
            << result.err;
    }
    // Each refused target is left as it was: the folder, the read-only file and, below, the link
    // and the file it points to.
    EXPECT_TRUE(std::filesystem::is_directory(Scratch() + "folder.csv"));
    EXPECT_EQ(ReadFile(readOnly), "an older report\n");
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_symlink(Scratch() + "link.csv"));
    EXPECT_EQ(ReadFile(linked), "an older report\n");
    // Nor the file that the findings go to, which would lose them.
    const std::string findings = Scratch() + "findings.txt";
    // Standard output goes into `findings`, and the report is given the same name.
    const Result intoOutput =
        RunCommand({"--column", "ΑΦΜ=afm", "--report", findings, path}, {}, findings);
    EXPECT_EQ(intoOutput.status, 2);
    EXPECT_TRUE(intoOutput.err.starts_with(
        "elegxoi-check: " + findings +
        ": the report would replace the file that the command's output goes to\n"))
        << intoOutput.err;
#endif
    // A report in folders that do not exist fails with the system's message, and the table is not
    // checked.
    const Result missing =
        RunCommand({"--column", "ΑΦΜ=afm", "--report", Scratch() + "no/such/report.csv", path});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.starts_with("elegxoi-check: " + Scratch() +
                                        "no/such/report.csv: No such file or directory\n"))
        << missing.err;
}

#ifndef _WIN32
// The two ways in which a report is written: by a file without a name until it is complete,
// where the file system makes one, and else by a named file beside the report.
struct Way {
    const char* what;
    // Empty for the first way, which preloads nothing.
    const char* preload;  // LD_PRELOAD for the command
};
// ELEGXOI_NO_UNNAMED_FILES is a library path given by the build. Preloaded, it makes the command
// take the second way.
constexpr Way kWays[] = {{"unnamed until complete", ""},
                         {"named beside the report", ELEGXOI_NO_UNNAMED_FILES}};

// Sets LD_PRELOAD for the commands started while it lives.
class Preloaded {
public:
    // An empty name sets nothing, so the first way runs without LD_PRELOAD.
    explicit Preloaded(const char* library) {
        if (*library != '\0') {
            setenv("LD_PRELOAD", library, 1);
        }
    }
    // Unsets whether or not it set anything. This also clears an LD_PRELOAD that a test set with
    // setenv during the object's life.
    ~Preloaded() { unsetenv("LD_PRELOAD"); }
    // Not copyable, so each scope unsets exactly once.
    Preloaded(const Preloaded&) = delete;
    Preloaded& operator=(const Preloaded&) = delete;
};

// Starts `argv`, found on PATH, with standard output and error into `outPath`; its exit status,
// or -1.
int RunProgram(const std::vector<std::string>& argv, const std::string& outPath,
               const std::string& inPath = "/dev/null") {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is opened first and then duplicated onto standard error. Both thus go into
    // `outPath` in the order of writes; the other order would leave standard error as the test's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0], for programs such as sh and setpriv.
    EXPECT_EQ(posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    // -1 for a run ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The names in `folder`.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted, so comparisons do not depend on the order in which the folder lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of its own for each way, empty.
std::string EmptyFolder(const Way& way) {
    // Removes everything from an earlier run or way, so NamesIn sees only this run's files.
    const std::string folder = Scratch() + (way.preload[0] == '\0' ? "unnamed/" : "named/");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A payroll's report may be private: one that replaces an earlier keeps who may read it, but no
// set-user-ID bit.
TEST(ElegxoiCheckTables, KeepsTheOwnerGroupAndModeOfTheReportItReplaces) {
    using std::filesystem::perms;
    const std::string path = WriteTemporary("t.csv", kPayroll);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        const Preloaded preloaded(way.preload);
        const std::string folder = EmptyFolder(way);
        const std::string report = folder + "private.csv";
        std::ofstream(report) << "earlier";
        // Only root can give the file to another user. Otherwise the report stays the test's own,
        // and the set-user-ID case is skipped.
        const bool root = geteuid() == 0;
        // As root, a report of another user's, set-user-ID as a program would be.
        if (root) {
            ASSERT_EQ(chown(report.c_str(), 65534, 65534), 0);
        }
        // 04640 adds set-user-ID, which the new report must not keep. Owner read and write, group
        // read and others nothing must survive.
        ASSERT_EQ(chmod(report.c_str(), root ? 04640 : 0640), 0);
        const Result result = RunCommand({"--column", "ΑΦΜ=afm", "--report", report, path});
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.err, "2 cells: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
        EXPECT_TRUE(ReadFile(report).starts_with("Όνομα;Α.Φ.Μ.;Α.Φ.Μ.: έλεγχος"));
        struct stat made {};
        ASSERT_EQ(stat(report.c_str(), &made), 0);
        // The mode is kept without the set-user-ID bit.
        EXPECT_EQ(made.st_mode & 07777, 0640u);
        EXPECT_EQ(made.st_uid, root ? 65534u : geteuid());
        EXPECT_EQ(made.st_gid, root ? 65534u : getegid());
        // Only the report is left, with no temporary file beside it.
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"private.csv"});
        if (!root) {
            continue;
        }
        // A user who may write the file but give the report neither its owner nor its group is
        // told so, and the group loses its rights rather than the user's own group gaining them.
        // In a folder of /tmp, with the command and its preloaded library copied there and the
        // table on standard input, as the build's own folders may be closed to that user.
        char made_place[] = "/tmp/elegxoi-nobody-XXXXXX";
        // mkdtemp replaces the X's of the template with a unique name and makes the folder.
        ASSERT_NE(mkdtemp(made_place), nullptr);
        const std::string place = std::string(made_place) + "/";
        // 0755 lets the other user enter the folder and run the copied command.
        ASSERT_EQ(chmod(place.c_str(), 0755), 0);
        const std::string command = place + "elegxoi-check";
        std::filesystem::copy_file(ELEGXOI_CHECK, command);
        if (way.preload[0] != '\0') {
            std::filesystem::copy_file(way.preload, place + "preload.so");
            // The copy beside the command replaces the LD_PRELOAD that Preloaded set. Preloaded's
            // destructor unsets it at the end of the turn.
            setenv("LD_PRELOAD", (place + "preload.so").c_str(), 1);
        }
        const std::string shared = place + "reports/";
        std::filesystem::create_directories(shared);
        // 0777 lets the other user create the report's new file in this folder.
        ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
        const std::string others = shared + "private.csv";
        std::ofstream(others) << "earlier";
        // 0646 lets others write the file, so that user may replace it while the group may only
        // read it.
        ASSERT_EQ(chmod(others.c_str(), 0646), 0);
        const std::string output = Scratch() + "nobody.txt";
        // setpriv runs the copied command as uid and gid 65534 with no supplementary groups. The
        // table comes in on standard input.
        EXPECT_EQ(RunProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                              command, "--column", "ΑΦΜ=afm", "--report", others, "-"},
                             output, path),
                  1);
        EXPECT_EQ(ReadFile(output),
                  "elegxoi-check: " + others +
                      ": the report cannot keep the owner of the file it replaces: it is yours\n"
                      "elegxoi-check: " +
                      others +
                      ": the report cannot keep the group of the file it replaces: the group's "
                      "rights to it are taken away\n"
                      "-:3:Α.Φ.Μ.: ΛΑΘΟΣ\n2 cells: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
        ASSERT_EQ(stat(others.c_str(), &made), 0);
        // The group's read right is taken away: 0646 becomes 0606, while others keep theirs.
        EXPECT_EQ(made.st_mode & 07777, 0606u);
        EXPECT_EQ(made.st_uid, 65534u);
        EXPECT_EQ(NamesIn(shared), std::vector<std::string>{"private.csv"});
        // Removes the folder in /tmp with everything the run put there.
        std::filesystem::remove_all(place);
    }
}

TEST(ElegxoiCheckTables, WritesAReportWhateverTheLengthOfItsName) {
    const std::string path = WriteTemporary("t.csv", kPayroll);
    // 125 letters of two bytes each make 250 bytes, and ".csv" brings the name to 254.
    std::string greek;
    for (int i = 0; i < 125; ++i) {
        greek += "α";
    }
    // The longest names a folder takes: 255 bytes, and 254 of two-byte letters.
    for (const std::string& name : {std::string(251, 'r') + ".csv", greek + ".csv"}) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(way.what);
            const Preloaded preloaded(way.preload);
            const std::string folder = EmptyFolder(way);
            const Result result =
                RunCommand({"--column", "ΑΦΜ=afm", "--report", folder + name, path});
            EXPECT_EQ(result.status, 1) << result.err;
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{name});
            // And again, over the first.
            EXPECT_EQ(RunCommand({"--column", "ΑΦΜ=afm", "--report", folder + name, path}).status,
                      1);
            // Replacing the first report also leaves that one name alone in the folder.
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{name});
        }
    }
}
#endif

TEST(ElegxoiCheckTables, JudgesACellOfTwoGigabytesInFlatMemory) {
    // Through a pipe, piece by piece: a quoted cell longer than 2^31 bytes with a line break in
    // every mebibyte, and the rows around it.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    // 2049 pieces of one mebibyte make 2049 MiB, past the 2048 MiB that 2^31 bytes are.
    constexpr std::size_t kPieces = 2049;
    std::string piece(kPiece, '7');
    // Each piece ends in a line break, so the cell spans a new line per mebibyte.
    piece.back() = '\n';
    std::size_t given = 0;
    const std::string start = "ΑΦΜ;Όνομα\n123456784;α\n\"";
    const std::string end = "\";β\n123456784;γ\n";
    // Call 0 gives the start, calls 1 to kPieces a piece each, then the end, then an empty view
    // that ends the input. The test itself never holds more than one piece.
    const Result result = RunCommandFed({"--column", "ΑΦΜ=afm", "--why", "--all"}, [&] {
        const std::size_t at = given++;
        return at == 0             ? std::string_view(start)
               : at <= kPieces     ? std::string_view(piece)
               : at == kPieces + 1 ? std::string_view(end)
                                   : std::string_view();
    });
    EXPECT_EQ(result.out,
              "-:2:ΑΦΜ: ΛΑΘΟΣ: the check digit does not match\n"
              "-:3:ΑΦΜ: ΛΑΘΟΣ: has " +
                  std::to_string(kPieces * kPiece - 1) +
                  " characters instead of 9\n"
                  "-:" +
                  std::to_string(4 + kPieces) + ":ΑΦΜ: ΛΑΘΟΣ: the check digit does not match\n");
    EXPECT_EQ(result.err,
              "elegxoi-check: -:3: warning: a quoted field runs from this line to line " +
                  std::to_string(3 + kPieces) +
                  ": the lines inside it are one cell, not rows\n"
                  "3 cells: 0 ΣΩΣΤΟ, 3 ΛΑΘΟΣ, 0 errors\n");
    // Flat: a few mebibytes for the program and its blocks, whatever the cell's length.
    EXPECT_GT(result.peakMemory, 0u);
    EXPECT_LT(result.peakMemory, std::size_t{100} << 20);
}

// A report of each kind, which its name's ending chooses: a delimited table, a workbook.
constexpr const char* kReportNames[] = {"report.csv", "report.xlsx"};

#ifdef _WIN32
// However the process ends, its report's new file goes with it: a process ended from outside, as
// Task Manager ends it, runs no code of its own.
TEST(ElegxoiCheckTables, LeavesNoReportWhenEnded) {
    for (const std::string name : kReportNames) {
        SCOPED_TRACE(name);
        const std::string folder = Scratch() + "reports/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteTemporary("reports/" + name, "an older report\n");
        HANDLE inEnds[2];
        CreatePipeFor(inEnds, 0);
        // Standard input is the pipe, kept open here, so the command waits for more rows and holds
        // its report's new file when it is ended.
        const HANDLE process = Spawn({"--column", "ΑΦΜ=afm", "--report", folder + name}, inEnds[0],
                                     CreateForWriting(Scratch() + "batch_out"),
                                     CreateForWriting(Scratch() + "batch_err"));
        const std::string rows = "ΑΦΜ\n123456783\n";
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(inEnds[1], rows.data(), static_cast<DWORD>(rows.size()), &written,
                                nullptr));
        // Until the report's new file is there beside the older one.
        while (std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator()) < 2) {
            Sleep(1);
        }
        // Ends the process with exit code 3, which Wait returns, without letting it run any code
        // of its own.
        TerminateProcess(process, 3);
        EXPECT_EQ(Wait(process), 3);
        CloseHandle(inEnds[1]);
        // Windows closes an ended process's handles as it ends it; wine's server may close them,
        // and so delete the file, just after the process is seen to have ended. Until the file
        // has gone, within a patience that only a file that never goes runs out.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator()) > 1 &&
               std::chrono::steady_clock::now() < patience) {
            Sleep(1);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1);
        // The older report is still there, unchanged.
        EXPECT_EQ(ReadFile(folder + name), "an older report\n");
    }
}
#endif

#ifndef _WIN32
// The command, its table given on standard input through a pipe, its report into `folder` under
// `name` and its standard error into `errPath`, until it holds the report's new file open, which
// it makes once it has read the table's first rows, and for a workbook libxlsxwriter's file of
// rows, once that has no name: its process and the pipe's end.
std::pair<pid_t, int> StartReport(const std::string& folder, const std::string& errPath,
                                  const std::string& name = "report.csv") {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = Spawn(actions, {"--column", "ΑΦΜ=afm", "--report", folder + name});
    close(pipeEnds[0]);
    const std::string rows = "ΑΦΜ\n123456783\n";
    // The heading and one row. The command reads them and then waits for more, since the pipe
    // stays open.
    EXPECT_EQ(write(pipeEnds[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    // Each entry of /proc/PID/fd is a symbolic link naming the open file. A file that has been
    // removed reads with " (deleted)" at its end.
    const std::string descriptors = "/proc/" + std::to_string(pid) + "/fd";
    // Polls every millisecond. Errors from reading descriptors that open and close meanwhile are
    // ignored and give an empty pass.
    for (bool open = false; !open; usleep(1000)) {
        std::error_code error;
        bool report = false;
        // For a CSV report no rows file is waited for, so the flag starts true.
        bool rowsFile = !name.ends_with(".xlsx");
        for (const auto& fd : std::filesystem::directory_iterator(descriptors, error)) {
            const std::string file = std::filesystem::read_symlink(fd.path(), error).string();
            report = report || file.starts_with(folder);
            rowsFile =
                rowsFile || (file.starts_with(folder + "tmp.") && file.ends_with(" (deleted)"));
        }
        open = report && rowsFile;
    }
    // The write end is returned still open, so the caller decides whether to feed more rows or end
    // the run.
    return {pid, pipeEnds[1]};
}

TEST(ElegxoiCheckTables, LeavesNoReportWhenInterrupted) {
    // Each of these must end the command by the signal itself and leave only the older report.
    const std::vector<int> caught = {SIGHUP,  SIGINT,  SIGQUIT,     SIGTERM, SIGPIPE,
                                     SIGALRM, SIGUSR1, SIGUSR2,     SIGXCPU, SIGVTALRM,
                                     SIGPROF, SIGABRT, SIGRTMIN + 2};
    // The other tests ignore SIGPIPE, which the command would inherit.
    std::signal(SIGPIPE, SIG_DFL);
    for (const Way& way : kWays) {
        std::vector<int> signals = caught;
        // Nothing can remove a named file after SIGKILL; an unnamed one goes with the process.
        if (way.preload[0] == '\0') {
            signals.push_back(SIGKILL);
        }
        const Preloaded preloaded(way.preload);
        for (const int signal : signals) {
            for (const char* const name : kReportNames) {
                SCOPED_TRACE(std::string(way.what) + ", " + strsignal(signal) + ", " + name);
                const std::string folder = EmptyFolder(way);
                std::ofstream(folder + name) << "an older report\n";
                // The command is stopped while it holds the report's new file open.
                const auto [pid, input] = StartReport(folder, Scratch() + "err", name);
                kill(pid, signal);
                int status = 0;
                EXPECT_EQ(waitpid(pid, &status, 0), pid);
                close(input);
                // The status must show the very signal sent, not a normal exit, so the command
                // ends as the signal would end it.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                EXPECT_EQ(NamesIn(folder), std::vector<std::string>{name});
                EXPECT_EQ(ReadFile(folder + name), "an older report\n");
            }
        }
    }
}

// A workbook is written into the report's new file at the end, by libxlsxwriter, which opens it a
// second time: interrupted then, the run leaves nothing either. Not by SIGKILL, which cannot wait
// while libxlsxwriter makes the temporary files of the workbook's parts, each with a name until it
// removes it.
TEST(ElegxoiCheckTables, LeavesNoWorkbookReportWhenInterruptedWhileItIsWritten) {
    // 400000 rows, so writing the workbook takes long enough to be caught halfway.
    std::string table = "ΑΦΜ\n";
    for (int i = 0; i < 400000; ++i) {
        table += "123456783\n";
    }
    const std::string path = WriteTemporary("long.csv", table);
    std::signal(SIGPIPE, SIG_DFL);
    for (const Way& way : kWays) {
        const Preloaded preloaded(way.preload);
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(way.what) + ", " + strsignal(signal));
            const std::string folder = EmptyFolder(way);
            std::ofstream(folder + "report.xlsx") << "an older report\n";
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            // Only standard output is redirected. The table is a file and standard error is the
            // test's own.
            const pid_t pid =
                Spawn(actions, {"--column", "ΑΦΜ=afm", "--report", folder + "report.xlsx", path});
            // Until two of its descriptors are the same file of the folder.
            const std::string descriptors = "/proc/" + std::to_string(pid) + "/fd";
            // Polls until two of the command's descriptors point into the folder at one inode,
            // which happens when the report's file is opened a second time. WNOHANG fails the test
            // if the run ends first.
            for (bool twice = false; !twice;) {
                int ended = 0;
                ASSERT_EQ(waitpid(pid, &ended, WNOHANG), 0)
                    << "the run ended before it wrote the workbook";
                std::set<ino_t> seen;
                std::error_code error;
                for (const auto& fd : std::filesystem::directory_iterator(descriptors, error)) {
                    struct stat file {};
                    twice = twice || (std::filesystem::read_symlink(fd.path(), error)
                                          .string()
                                          .starts_with(folder) &&
                                      stat(fd.path().c_str(), &file) == 0 &&
                                      !seen.insert(file.st_ino).second);
                }
            }
            kill(pid, signal);
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"report.xlsx"});
            EXPECT_EQ(ReadFile(folder + "report.xlsx"), "an older report\n");
        }
    }
}

// libxlsxwriter's temporary files have a name from their making to their removal: a signal then
// waits, and leaves none of them. The first holds the rows; the second, a part of the workbook,
// is made while the workbook is written at the end.
TEST(ElegxoiCheckTables, LeavesNoTemporaryFileOfAWorkbookWhenInterrupted) {
    const std::string path = WriteTemporary("t.csv", "ΑΦΜ\n123456783\n");
    for (const Way& way : kWays) {
        for (const char* const file : {"1", "2"}) {
            SCOPED_TRACE(std::string(way.what) + ", temporary file " + file);
            // Which temporary file the signal comes at: "1", the rows, or "2", a part of the
            // workbook.
            setenv("ELEGXOI_SIGNAL_AT", file, 1);
            // The signalling library is listed after any library of the way, the entries of
            // LD_PRELOAD separated by a space.
            const std::string preload = std::string(way.preload) + " " + ELEGXOI_SIGNAL_IN_UNLINK;
            const Preloaded preloaded(preload.c_str());
            const std::string folder = EmptyFolder(way);
            std::ofstream(folder + "report.xlsx") << "an older report\n";
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // No file actions: the command shares the test's standard input, output and error.
            const pid_t pid =
                Spawn(actions, {"--column", "ΑΦΜ=afm", "--report", folder + "report.xlsx", path});
            int status = 0;
            EXPECT_EQ(waitpid(pid, &status, 0), pid);
            // The run must end by SIGTERM, sent at the chosen temporary file.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"report.xlsx"});
            EXPECT_EQ(ReadFile(folder + "report.xlsx"), "an older report\n");
        }
    }
    // Unset, so commands started by later tests get no signal.
    unsetenv("ELEGXOI_SIGNAL_AT");
}

// Under nohup, or after trap '' INT, a run goes on to its end and writes its report.
TEST(ElegxoiCheckTables, KeepsTheSignalsThatItsCallerIgnores) {
    constexpr int kIgnored[] = {SIGHUP, SIGINT, SIGTERM};
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        const Preloaded preloaded(way.preload);
        const std::string folder = EmptyFolder(way);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before[std::size(kIgnored)];
        // Ignored in the test before spawning. Signals that are ignored stay ignored in a child
        // started by posix_spawn, as they do across exec.
        for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
            sigaction(kIgnored[i], &ignore, &before[i]);
        }
        const auto [pid, input] = StartReport(folder, Scratch() + "err");
        for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
            // Restored in the test before each signal is sent, so only the child still ignores it.
            sigaction(kIgnored[i], &before[i], nullptr);
            kill(pid, kIgnored[i]);
        }
        const std::string rest = "123456784\n";
        // The rest of the table, after the signals. The run must finish normally with status 1 for
        // this failing row.
        EXPECT_EQ(write(input, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(input);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(ReadFile(Scratch() + "err"), "2 cells: 1 ΣΩΣΤΟ, 1 ΛΑΘΟΣ, 0 errors\n");
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"report.csv"});
        EXPECT_EQ(ReadFile(folder + "report.csv"),
                  "ΑΦΜ;ΑΦΜ: έλεγχος;ΑΦΜ: αιτία\n123456783;ΣΩΣΤΟ;\n"
                  "123456784;ΛΑΘΟΣ;the check digit does not match\n");
    }
}

// A check that runs for more than about a second shows how far it has read on a terminal's
// standard error, and takes that line away before the summary. The table is fed until the line
// shows, however long that takes here.
TEST(ElegxoiCheckTables, ShowsItsProgressOnATerminal) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    int terminal[2];  // read, write
    termios raw{};
    cfmakeraw(&raw);
    // Standard error goes to the pseudo-terminal, raw so that no byte is changed, and standard
    // output is thrown away.
    ASSERT_EQ(openpty(&terminal[0], &terminal[1], nullptr, &raw, nullptr), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, terminal[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, terminal[0]);
    const pid_t pid = Spawn(actions, {"--column", "ΑΦΜ=afm"});
    close(input[0]);
    close(terminal[1]);
    // Nonblocking, so each drain stops when nothing more has been written.
    ASSERT_EQ(fcntl(terminal[0], F_SETFL, O_NONBLOCK), 0);
    std::string shown;
    std::uint64_t rows = 0;
    const std::string heading = "ΑΦΜ\n";
    ASSERT_EQ(write(input[1], heading.data(), heading.size()),
              static_cast<ssize_t>(heading.size()));
    // 6000 rows of ten bytes, 60000 bytes per write.
    const std::string chunk = Repeated("123456783\n", 6000);
    char buffer[4096];
    // Writes rows and drains the terminal until the progress line appears. The rows are counted
    // for the summary's expected numbers.
    while (shown.find(" rows read") == std::string::npos) {
        // Two gigabytes take far longer than a second anywhere.
        ASSERT_LT(rows, std::uint64_t{200'000'000}) << "no progress shown";
        ASSERT_EQ(write(input[1], chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
        rows += 6000;
        // With nothing to read, read returns -1 at once, which ends the drain.
        for (ssize_t count; (count = read(terminal[0], buffer, sizeof buffer)) > 0;) {
            shown.append(buffer, static_cast<std::size_t>(count));
        }
    }
    close(input[1]);
    // Blocking again: reads the rest until the terminal gives an error once the command has ended.
    ASSERT_EQ(fcntl(terminal[0], F_SETFL, 0), 0);
    for (ssize_t count; (count = read(terminal[0], buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    close(terminal[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    // The progress line begins with a CR. The summary must come after CR and ESC [K, which clears
    // that line, and must count every row written.
    EXPECT_TRUE(shown.starts_with("\r")) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K" + std::to_string(rows) +
                                " cells: " + std::to_string(rows) + " ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n"))
        << shown.substr(shown.size() > 200 ? shown.size() - 200 : 0);
}

// Past the limit of `ulimit -f`, the report is not written, and the command says why.
TEST(ElegxoiCheckTables, SaysWhenTheReportIsLargerThanItMayBe) {
    // 20000 rows of ten bytes. Every row is well formed, so only the report's size can fail the
    // run.
    std::string table = "ΑΦΜ\n";
    for (int i = 0; i < 20000; ++i) {
        table += "123456783\n";
    }
    const std::string path = WriteTemporary("t.csv", table);
    for (const Way& way : kWays) {
        for (const std::string name : kReportNames) {
            SCOPED_TRACE(std::string(way.what) + ", " + name);
            const Preloaded preloaded(way.preload);
            const std::string folder = EmptyFolder(way);
            std::ofstream(folder + name) << "an older report\n";
            const std::string output = Scratch() + "output.txt";
            // sh takes ELEGXOI_CHECK as $0 and the rest as $@, lowers its file-size limit, and
            // replaces itself with the command, which keeps that limit.
            EXPECT_EQ(RunProgram({"sh", "-c", "ulimit -f 64 && exec \"$0\" \"$@\"", ELEGXOI_CHECK,
                                  "--column", "ΑΦΜ=afm", "--report", folder + name, path},
                                 output),
                      2);
            // The system's message for a file over the limit. All 20000 cells are still judged,
            // and the status is 2.
            EXPECT_EQ(ReadFile(output), "elegxoi-check: " + folder + name +
                                            ": File too large\n"
                                            "20000 cells: 20000 ΣΩΣΤΟ, 0 ΛΑΘΟΣ, 0 errors\n");
            // Only the older report remains, and it is unchanged.
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{name});
            EXPECT_EQ(ReadFile(folder + name), "an older report\n");
        }
    }
}
#endif

}  // namespace
