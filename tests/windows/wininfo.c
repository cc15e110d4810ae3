/* SPDX-License-Identifier: GPL-3.0-or-later */
/* What the Windows end-to-end scripts ask Windows (Wine) itself, as wmclose and xwininfo do on
 * X11: the work area, a top-level window's frame and client area, and its closing.
 *   wininfo workarea            left top right bottom of the primary monitor's work area
 *   wininfo workarea L T R B    the work area set to that, as a shell does for its taskbar
 *   wininfo taskbar             left top right bottom of the taskbar, then "visible" or "hidden"
 *   wininfo window TITLE        left top right bottom of the window's frame, then of its client
 *                               area on the screen, then "visible" or "hidden"; exit 1 without one
 *   wininfo windows             every visible top-level window: its title and class
 *   wininfo close TITLE         the window's own close (SC_CLOSE, as its title bar's button)
 *   wininfo closebox TITLE      the screen point of the title bar's close button
 *   wininfo press TITLE TEXT    the window's button or check box labelled TEXT (its "&" left
 *                               out) clicked, as a player clicks it (BM_CLICK)
 *   wininfo run COMMAND         COMMAND run as Windows runs a registry's command line
 *                               (CreateProcess), waited for; its exit code
 *   wininfo hold read|readwrite FILE...
 *                               the files held open as a program does that shares them for
 *                               reading only, or for reading and writing but not deleting;
 *                               "held" once they are, then until standard input ends
 * A window is found by its title as it is, whoever made it. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <shellapi.h>

/* The title as the command line has it, in Unicode: the C runtime's argv is in the ANSI code
 * page, which has no room for every character of a title. */
static HWND find(void)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    HWND window = arguments && count >= 3 ? FindWindowW(NULL, arguments[2]) : NULL;
    LocalFree(arguments);
    return window;
}

static BOOL CALLBACK list(HWND window, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(window)) {
        wchar_t title[512], class_name[256];
        char text[1024], klass[512];
        GetWindowTextW(window, title, 512);
        GetClassNameW(window, class_name, 256);
        WideCharToMultiByte(CP_UTF8, 0, title, -1, text, sizeof text, NULL, NULL);
        WideCharToMultiByte(CP_UTF8, 0, class_name, -1, klass, sizeof klass, NULL, NULL);
        printf("%s\t%s\n", text, klass);
    }
    return TRUE;
}

/* The command line's arguments from FIRST on, in Unicode. */
static wchar_t **arguments_from(int first, int *count)
{
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), count);
    if (!arguments || *count < first)
        exit(2);
    *count -= first;
    return arguments + first;
}

struct label {
    const wchar_t *text;
    HWND found;
};

/* A child whose text, without its mnemonic's "&", is the label's. */
static BOOL CALLBACK labelled(HWND child, LPARAM data)
{
    struct label *label = (struct label *)data;
    wchar_t text[512], plain[512];
    int length = GetWindowTextW(child, text, 512), j = 0;
    for (int i = 0; i < length && j < 511; ++i)
        if (text[i] != L'&')
            plain[j++] = text[i];
    plain[j] = 0;
    if (IsWindowVisible(child) && !wcscmp(plain, label->text)) {
        label->found = child;
        return FALSE;
    }
    return TRUE;
}

static int press(HWND window)
{
    int count = 0;
    wchar_t **text = arguments_from(3, &count);
    struct label label = {text[0], NULL};
    EnumChildWindows(window, labelled, (LPARAM)&label);
    if (!label.found) {
        fprintf(stderr, "wininfo: nothing labelled so in the window\n");
        return 1;
    }
    PostMessageW(label.found, BM_CLICK, 0, 0);
    return 0;
}

static int run(void)
{
    int count = 0;
    wchar_t **command = arguments_from(2, &count);
    STARTUPINFOW startup;
    PROCESS_INFORMATION process;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (count != 1 || !CreateProcessW(NULL, command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "wininfo: the command could not be started (%lu)\n", GetLastError());
        return 127;
    }
    DWORD code = 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}

static int hold(const char *mode)
{
    int count = 0;
    wchar_t **files = arguments_from(3, &count);
    DWORD share = !strcmp(mode, "readwrite") ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
    for (int i = 0; i < count; ++i) {
        if (CreateFileW(files[i], GENERIC_READ, share, NULL, OPEN_EXISTING, 0, NULL) == INVALID_HANDLE_VALUE) {
            fprintf(stderr, "wininfo: file %d could not be opened (%lu)\n", i + 1, GetLastError());
            return 1;
        }
    }
    printf("held\n");
    fflush(stdout);
    char rest[256];
    while (fread(rest, 1, sizeof rest, stdin) > 0) {
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && !strcmp(argv[1], "run"))
        return run();
    if (argc >= 4 && !strcmp(argv[1], "hold"))
        return hold(argv[2]);
    if (argc == 2 && !strcmp(argv[1], "workarea")) {
        MONITORINFO info;
        info.cbSize = sizeof info;
        POINT origin = {0, 0};
        if (!GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info))
            return 1;
        printf("%ld %ld %ld %ld\n", info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom);
        return 0;
    }
    if (argc == 6 && !strcmp(argv[1], "workarea")) {
        RECT area = {atol(argv[2]), atol(argv[3]), atol(argv[4]), atol(argv[5])};
        return SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, SPIF_SENDCHANGE) ? 0 : 1;
    }
    if (argc == 2 && !strcmp(argv[1], "taskbar")) {
        HWND bar = NULL;
        int found = 0;
        while ((bar = FindWindowExW(NULL, bar, L"Shell_TrayWnd", NULL))) {
            RECT rect;
            GetWindowRect(bar, &rect);
            printf("%ld %ld %ld %ld %s\n", rect.left, rect.top, rect.right, rect.bottom,
                   IsWindowVisible(bar) ? "visible" : "hidden");
            found = 1;
        }
        return found ? 0 : 1;
    }
    if (argc == 2 && !strcmp(argv[1], "refresh")) {
        DEVMODEW mode;
        memset(&mode, 0, sizeof mode);
        mode.dmSize = sizeof mode;
        if (!EnumDisplaySettingsW(NULL, ENUM_CURRENT_SETTINGS, &mode))
            return 1;
        return ChangeDisplaySettingsExW(NULL, &mode, NULL, CDS_RESET, NULL) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (argc == 2 && !strcmp(argv[1], "windows")) {
        EnumWindows(list, 0);
        return 0;
    }
    if (argc == 4 && !strcmp(argv[1], "press")) {
        HWND window = find();
        return window ? press(window) : 1;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: wininfo workarea | windows | window TITLE | close TITLE | closebox TITLE | run COMMAND | hold MODE FILE...\n");
        return 2;
    }
    HWND window = find();
    if (!window) {
        fprintf(stderr, "wininfo: no window titled \"%s\"\n", argv[2]);
        return 1;
    }
    if (!strcmp(argv[1], "window")) {
        RECT frame, client;
        POINT origin = {0, 0};
        GetWindowRect(window, &frame);
        GetClientRect(window, &client);
        ClientToScreen(window, &origin);
        printf("%ld %ld %ld %ld %ld %ld %ld %ld %s\n", frame.left, frame.top, frame.right, frame.bottom, origin.x,
               origin.y, origin.x + client.right, origin.y + client.bottom,
               IsWindowVisible(window) ? "visible" : "hidden");
        return 0;
    }
    if (!strcmp(argv[1], "close")) {
        return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    if (!strcmp(argv[1], "closebox")) {
        TITLEBARINFOEX info;
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        SendMessageW(window, WM_GETTITLEBARINFOEX, 0, (LPARAM)&info);
        RECT box = info.rgrect[5];
        if (box.right > box.left) {
            printf("%ld %ld\n", (box.left + box.right) / 2, (box.top + box.bottom) / 2);
            return 0;
        }
        /* Where the message isn't answered: the caption's last button, by the metrics. */
        RECT frame;
        GetWindowRect(window, &frame);
        int border = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        int caption = GetSystemMetrics(SM_CYCAPTION);
        int button = GetSystemMetrics(SM_CXSIZE);
        printf("%ld %ld\n", frame.right - border - button / 2, frame.top + border + caption / 2);
        return 0;
    }
    fprintf(stderr, "wininfo: no command %s\n", argv[1]);
    return 2;
}
