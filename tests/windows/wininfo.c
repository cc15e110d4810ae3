/* SPDX-License-Identifier: GPL-3.0-or-later */
/* What the Windows end-to-end scripts ask Windows (Wine) itself, as wmclose and xwininfo do on
 * X11: the work area, a top-level window's frame and client area, and its closing.
 *   wininfo workarea            left top right bottom of the primary monitor's work area
 *   wininfo taskbar             left top right bottom of the taskbar, then "visible" or "hidden"
 *   wininfo window TITLE        left top right bottom of the window's frame, then of its client
 *                               area on the screen, then "visible" or "hidden"; exit 1 without one
 *   wininfo windows             every visible top-level window: its title and class
 *   wininfo close TITLE         the window's own close (SC_CLOSE, as its title bar's button)
 *   wininfo closebox TITLE      the screen point of the title bar's close button
 *   wininfo resources FILE      what Explorer reads from a program: its version (the fixed
 *                               numbers, the languages, the strings), its icon groups (name,
 *                               language, each image's size and colour depth) and its manifest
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

/* The second argument as the command line has it, in Unicode: the C runtime's argv is in the
 * ANSI code page, which has no room for every character of a title or a file's name. */
static wchar_t *argument(void)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    wchar_t *copy = arguments && count >= 3 ? _wcsdup(arguments[2]) : NULL;
    LocalFree(arguments);
    return copy;
}

static HWND find(void)
{
    wchar_t *title = argument();
    HWND window = title ? FindWindowW(NULL, title) : NULL;
    free(title);
    return window;
}

static void print_wide(const wchar_t *text, int length)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, NULL, 0, NULL, NULL);
    char *bytes = malloc(size + 1);
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes, size, NULL, NULL);
    bytes[size] = 0;
    fputs(bytes, stdout);
    free(bytes);
}

/* A resource's name or number as the resource compiler was given it. */
static void print_name(const wchar_t *name)
{
    if (IS_INTRESOURCE(name))
        printf("#%u", (unsigned)(ULONG_PTR)name);
    else
        print_wide(name, -1);
}

#pragma pack(push, 2)
typedef struct {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
} GroupIconEntry;
#pragma pack(pop)

static BOOL CALLBACK icon_language(HMODULE module, const wchar_t *type, const wchar_t *name, WORD language, LONG_PTR unused)
{
    (void)unused;
    HRSRC found = FindResourceExW(module, type, name, language);
    const BYTE *group = found ? LockResource(LoadResource(module, found)) : NULL;
    if (!group)
        return TRUE;
    printf("icon ");
    print_name(name);
    printf(" %04x", language);
    WORD count = *(const WORD *)(group + 4);
    const GroupIconEntry *entries = (const GroupIconEntry *)(group + 6);
    for (WORD i = 0; i < count; ++i)
        printf(" %dx%dx%d", entries[i].width ? entries[i].width : 256, entries[i].height ? entries[i].height : 256,
               entries[i].bits);
    printf("\n");
    return TRUE;
}

static BOOL CALLBACK icon_group(HMODULE module, const wchar_t *type, wchar_t *name, LONG_PTR unused)
{
    EnumResourceLanguagesW(module, type, name, icon_language, unused);
    return TRUE;
}

static int resources(void)
{
    wchar_t *file = argument();
    DWORD handle = 0, size = file ? GetFileVersionInfoSizeW(file, &handle) : 0;
    void *info = size ? malloc(size) : NULL;
    if (info && GetFileVersionInfoW(file, 0, size, info)) {
        VS_FIXEDFILEINFO *fixed = NULL;
        UINT length = 0;
        if (VerQueryValueW(info, L"\\", (void **)&fixed, &length) && fixed)
            printf("fileversion %lu.%lu.%lu.%lu\nproductversion %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                   fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff,
                   fixed->dwProductVersionMS >> 16, fixed->dwProductVersionMS & 0xffff,
                   fixed->dwProductVersionLS >> 16, fixed->dwProductVersionLS & 0xffff);
        WORD *translations = NULL;
        if (VerQueryValueW(info, L"\\VarFileInfo\\Translation", (void **)&translations, &length)) {
            static const wchar_t *const names[] = {L"CompanyName",  L"FileDescription",  L"FileVersion",
                                                   L"InternalName", L"LegalCopyright",   L"OriginalFilename",
                                                   L"ProductName",  L"ProductVersion"};
            for (UINT t = 0; t < length / 4; ++t) {
                printf("translation %04x %04x\n", translations[2 * t], translations[2 * t + 1]);
                for (size_t n = 0; n < sizeof names / sizeof *names; ++n) {
                    wchar_t path[128];
                    wchar_t *value = NULL;
                    UINT characters = 0;
                    swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[2 * t],
                             translations[2 * t + 1], names[n]);
                    if (!VerQueryValueW(info, path, (void **)&value, &characters) || !value)
                        continue;
                    printf("string %04x ", translations[2 * t]);
                    print_wide(names[n], -1);
                    printf("\t");
                    print_wide(value, characters && !value[characters - 1] ? (int)characters - 1 : (int)characters);
                    printf("\n");
                }
            }
        }
    }
    free(info);
    HMODULE module = file ? LoadLibraryExW(file, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE) : NULL;
    if (!module) {
        fprintf(stderr, "wininfo: cannot read the resources of the file\n");
        free(file);
        return 1;
    }
    EnumResourceNamesW(module, (const wchar_t *)RT_GROUP_ICON, icon_group, 0);
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), (const wchar_t *)RT_MANIFEST);
    if (manifest) {
        printf("manifest\n");
        fwrite(LockResource(LoadResource(module, manifest)), 1, SizeofResource(module, manifest), stdout);
        printf("\n");
    }
    FreeLibrary(module);
    free(file);
    return 0;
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
    /* In screen pixels, as the screenshots are: on a scaled screen Windows would otherwise
     * give a program that doesn't say it knows the scale every rectangle shrunk to 96 dpi. */
    SetProcessDPIAware();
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
    if (argc == 2 && !strcmp(argv[1], "windows")) {
        EnumWindows(list, 0);
        return 0;
    }
    if (argc == 3 && !strcmp(argv[1], "resources"))
        return resources();
    if (argc == 4 && !strcmp(argv[1], "press")) {
        HWND window = find();
        return window ? press(window) : 1;
    }
    if (argc != 3) {
        fprintf(stderr, "usage: wininfo workarea | taskbar | windows | window TITLE | close TITLE | closebox TITLE | "
                        "resources FILE | run COMMAND | hold MODE FILE... | press TITLE TEXT\n");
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
