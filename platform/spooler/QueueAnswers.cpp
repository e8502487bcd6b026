#include "platform/spooler/QueueAnswers.h"

#include "platform/spooler/IppRequest.h"

#include <QByteArray>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace spooler {
namespace {

// Answers kept per thread: a print uses one or two queues.
constexpr std::size_t kKeptQueues = 8;

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stampOf(const QByteArray& path)
{
    struct stat st { };
    if (path.isEmpty() || stat(path.constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// What decides a destination's options besides the server: the options files libcups reads,
// wherever its environment may place them, and the server asked.
struct OptionsStamp {
    QByteArray server;
    std::array<FileStamp, 4> files;

    bool operator==(const OptionsStamp&) const = default;
};

OptionsStamp optionsStamp()
{
    const auto inFolder = [](const char* variable, const char* subfolder) {
        const QByteArray folder = qgetenv(variable);
        return folder.isEmpty() ? QByteArray() : folder + subfolder + "/lpoptions";
    };
    return {QByteArray(cupsServer()),
            {stampOf(inFolder("HOME", "/.cups")), stampOf(inFolder("CUPS_USERCONFIG", "")),
             stampOf(inFolder("CUPS_SERVERROOT", "")), stampOf("/etc/cups/lpoptions")}};
}

// When the server last changed the queue's configuration; nullopt when it does not say, or said it
// within the second it answered, so that a change later in that second could not be told apart.
std::optional<int> configurationTime(http_t* http, const QString& name)
{
    Ipp request = printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    static constexpr std::array<const char*, 2> kAttributes = {"printer-config-change-time", "printer-up-time"};
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(kAttributes.size()),
                  nullptr, kAttributes.data());
    const Ipp answer = send(http, std::move(request));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    ipp_attribute_t* changed = ippFindAttribute(answer.get(), "printer-config-change-time", IPP_TAG_INTEGER);
    ipp_attribute_t* now = ippFindAttribute(answer.get(), "printer-up-time", IPP_TAG_INTEGER);
    if (!changed || !now || ippGetInteger(now, 0) <= ippGetInteger(changed, 0))
        return std::nullopt;
    return ippGetInteger(changed, 0);
}

// The server's own default destination; nullopt when it could not be asked.
std::optional<QByteArray> serverDefault(http_t* http)
{
    Ipp request(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    const Ipp answer = send(http, std::move(request));
    if (!answer)
        return std::nullopt;
    if (ippGetStatusCode(answer.get()) == IPP_STATUS_ERROR_NOT_FOUND)
        return QByteArray();
    if (ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    ipp_attribute_t* name = ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME);
    return QByteArray(name ? ippGetString(name, 0, nullptr) : "");
}

struct KeptQueue {
    QString name;
    int configurationTime = 0;
    OptionsStamp options;
    std::shared_ptr<const QueueAnswer> answer;
};

// The user's choice of a default besides the options files.
struct DefaultStamp {
    OptionsStamp options;
    QByteArray lpdest;
    QByteArray printer;
    QByteArray serverDefault;

    bool operator==(const DefaultStamp&) const = default;
};

struct KeptDefault {
    DefaultStamp stamp;
    QString name;
};

thread_local std::vector<KeptQueue> t_queues;
thread_local std::optional<KeptDefault> t_default;

void keep(KeptQueue queue)
{
    std::erase_if(t_queues, [&](const KeptQueue& q) { return q.name == queue.name; });
    if (t_queues.size() == kKeptQueues)
        t_queues.erase(t_queues.begin());
    t_queues.push_back(std::move(queue));
}

// A default that names a queue the server no longer has is no default.
Result<std::shared_ptr<const QueueAnswer>> asDefault(Result<std::shared_ptr<const QueueAnswer>> queue)
{
    if (queue.error == Error::UnknownPrinter)
        queue.error = Error::NoDefaultPrinter;
    return queue;
}

}  // namespace

QueueAnswer::QueueAnswer(cups_dest_t* dest) : m_dest(dest)
{ }

QueueAnswer::~QueueAnswer()
{
    m_info.reset();
    cupsFreeDests(1, m_dest);
}

cups_dinfo_t* QueueAnswer::info(http_t* http) const
{
    if (!m_infoAsked) {
        m_info.reset(cupsCopyDestInfo(http, m_dest));
        m_infoAsked = true;
    }
    return m_info.get();
}

Result<std::shared_ptr<const QueueAnswer>> queueAnswer(http_t* http, const QString& name)
{
    if (name.isEmpty())
        return {nullptr, Error::UnknownPrinter};
    // The configuration time is asked first: a change made while the queue is read shows next time.
    const std::optional<int> changed = configurationTime(http, name);
    if (!changed && serverStoppedAnswering())
        return {nullptr, Error::ServerNotAnswering};
    const OptionsStamp options = optionsStamp();
    const auto kept = std::find_if(t_queues.begin(), t_queues.end(), [&](const KeptQueue& q) {
        return q.name == name && changed && q.configurationTime == *changed && q.options == options;
    });
    if (kept != t_queues.end())
        return {kept->answer, Error::None};

    cups_dest_t* dest = cupsGetNamedDest(http, name.toUtf8().constData(), nullptr);
    if (!dest && serverStoppedAnswering())
        return {nullptr, Error::ServerNotAnswering};
    if (!dest) {
        std::erase_if(t_queues, [&](const KeptQueue& q) { return q.name == name; });
        return {nullptr, Error::UnknownPrinter};
    }
    auto answer = std::make_shared<const QueueAnswer>(dest);
    if (changed)
        keep({name, *changed, options, answer});
    return {answer, Error::None};
}

Result<std::shared_ptr<const QueueAnswer>> defaultQueueAnswer(http_t* http)
{
    const std::optional<QByteArray> server = serverDefault(http);
    if (!server && serverStoppedAnswering())
        return {nullptr, Error::ServerNotAnswering};
    const DefaultStamp stamp{optionsStamp(), qgetenv("LPDEST"), qgetenv("PRINTER"), server.value_or(QByteArray())};
    if (!server || !t_default || !(t_default->stamp == stamp)) {
        t_default.reset();
        cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
        if (!dest && serverStoppedAnswering())
            return {nullptr, Error::ServerNotAnswering};
        // An instance chosen as the default is not a queue of its own.
        const bool queue = dest && !dest->instance;
        const QString name = queue ? QString::fromUtf8(dest->name) : QString();
        cupsFreeDests(dest ? 1 : 0, dest);
        if (!queue)
            return {nullptr, Error::NoDefaultPrinter};
        if (server)
            t_default = KeptDefault{stamp, name};
        return asDefault(queueAnswer(http, name));
    }
    return asDefault(queueAnswer(http, t_default->name));
}

}  // namespace spooler
