/* The engine in a plain C program: nothing of Qt is linked here and no application object exists,
 * so the engine has to make its own before it can measure a window against the default printer or
 * print a page on it. Run by ctest with the test print server; exits 77 (skipped) without one.
 *   engine_plain_c_host FORM   FORM: a form file whose first page is printed
 */
#define _POSIX_C_SOURCE 200809L

#include "HostChecks.h"
#include "mlreport.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kSkipped = 77, kWaitSeconds = 60 };

static void pause200ms(void)
{
    const struct timespec step = {0, 200L * 1000L * 1000L};
    nanosleep(&step, NULL);
}

/* The job's status bits once the queue has printed it; the last bits read when it never did. */
static int32_t waitUntilPrinted(const char* printer, int32_t jobId)
{
    const time_t deadline = time(NULL) + kWaitSeconds;
    int32_t status = mlGetJobStatus(printer, jobId);
    while (status >= 0 && !(status & ML_JOB_STATUS_PRINTED) && time(NULL) < deadline) {
        pause200ms();
        status = mlGetJobStatus(printer, jobId);
    }
    return status;
}

/* Removes the file cups-pdf wrote for the job ("<title>-job_<id>.pdf"); 0 when none came. */
static int removeQueueOutput(const char* title, int32_t jobId)
{
    const char* folder = getenv("PERTN_CUPS_PDF_OUT");
    char suffix[64];
    snprintf(suffix, sizeof suffix, "job_%ld.pdf", (long)jobId);
    const time_t deadline = time(NULL) + kWaitSeconds;
    while (folder && time(NULL) < deadline) {
        DIR* dir = opendir(folder);
        struct dirent* entry = NULL;
        while (dir && (entry = readdir(dir)) != NULL) {
            const size_t length = strlen(entry->d_name);
            if (strstr(entry->d_name, title) && length > strlen(suffix)
                && strcmp(entry->d_name + length - strlen(suffix), suffix) == 0) {
                char path[4096];
                snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
                closedir(dir);
                return remove(path) == 0;
            }
        }
        if (dir)
            closedir(dir);
        pause200ms();
    }
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s FORM\n", argv[0]);
        return 2;
    }
    if (!getenv("CUPS_SERVER") || !*getenv("CUPS_SERVER")) {
        printf("CUPS_SERVER is not set: no test print server\n");
        return kSkipped;
    }

    /* A window measured against the default printer: the printer context is made (which takes
     * the application's fonts), then the window's context, which does not exist, has no resolution. */
    EXPECT_EQ(mlOpen(ML_KIND_WINDOW, 1, 0, 0x7FFFFFF0), ML_ERR_OPEN);
    EXPECT_EQ(mlGetOpenError(), ML_ERR_OPEN_WINDOW_RESOLUTION);

    const int32_t handle = mlCreate(ML_KIND_PRINTER, 0, 0, 0, 0, 0, NULL);
    EXPECT_TRUE(handle > 0);
    EXPECT_EQ(mlGetOpenError(), 0);
    EXPECT_EQ(mlSetForm(handle, argv[1], 1, "", 100, 0, 0), 0);

    /* Nobody sees the windows of the engine's own application: its dialogs count as cancelled
     * rather than waiting for an answer. */
    char dialog[128] = "1,10,1,10,1";
    EXPECT_EQ(mlPrintDialog(handle, dialog), ML_ERR_DIALOG_CANCELLED);
    EXPECT_TRUE(mlGetPrintDC(dialog) == 0);

    char title[64];
    snprintf(title, sizeof title, "pertnplainc%ld", (long)getpid());
    EXPECT_EQ(mlStartDoc(handle, title, ""), 0);
    EXPECT_EQ(mlDrawForm(handle, ML_PART_ALL), 0);
    EXPECT_EQ(mlEndPage(handle), 0);
    EXPECT_EQ(mlEndDoc(handle), 0);

    const int32_t jobId = mlGetLong(handle, ML_GET_JOB_ID);
    EXPECT_TRUE(jobId > 0);
    char printer[65] = "";
    EXPECT_TRUE(mlGetString(handle, ML_GET_PRINTER_DEVICE, printer) > 0);
    EXPECT_EQ(mlClose(handle), 0);
    EXPECT_EQ(mlClose(handle), ML_ERR_HANDLE);

    /* The page went to the default queue as one job, which the job calls follow to its end. */
    const int32_t status = waitUntilPrinted(printer, jobId);
    EXPECT_EQ(status & (ML_JOB_STATUS_PRINTED | ML_JOB_STATUS_COMPLETE),
              ML_JOB_STATUS_PRINTED | ML_JOB_STATUS_COMPLETE);
    char info[1024];
    EXPECT_EQ(mlGetJobInfo(printer, jobId, (int32_t)sizeof info, info), 0);
    EXPECT_TRUE(strncmp(info, printer, strlen(printer)) == 0 && strstr(info, title) != NULL);
    EXPECT_TRUE(removeQueueOutput(title, jobId));

    if (g_failures)
        fprintf(stderr, "%d check(s) failed\n", g_failures);
    return g_failures ? 1 : 0;
}
