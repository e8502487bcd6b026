// Metafile images come from the caller's image folder: any bytes must either be refused by the
// check or played whole. The player is a system library without the sanitizers' checks, so each
// input is laid against an unreadable page: a read past its last byte ends the run.
#include "engine/render/MetafileCheck.h"
#include "engine/render/MetafileImage.h"
#include "platform/gdi/BitmapDC.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kRoom = std::size_t(1) << 20;
constexpr int kResolution = 72;

// kRoom readable bytes followed by a page that is not.
char* guardedRoom()
{
    static char* room = [] {
        const auto page = std::size_t(sysconf(_SC_PAGESIZE));
        void* mapped = mmap(nullptr, kRoom + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED || mprotect(static_cast<char*>(mapped) + kRoom, page, PROT_NONE) != 0)
            std::abort();
        return static_cast<char*>(mapped);
    }();
    return room;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kRoom)
        return 0;
    char* const at = guardedRoom() + (kRoom - size);
    std::memcpy(at, data, size);
    const QByteArray bytes = QByteArray::fromRawData(at, qsizetype(size));
    gdi::BitmapDC dc(QSize(24, 24), kResolution, kResolution);
    const int rc = mlDrawMetafileBytes(dc, bytes, QRect(2, 2, 20, 20));
    // What the check refuses never reaches the player.
    if (!mlMetafileSound(bytes) && rc != -43)
        std::abort();
    return 0;
}
