/*
 * Opens the window and its OpenGL context through SDL, presents frames, and reads the picture back
 * for screenshots. Open either returns a window that has both parts or returns null with a
 * message, and the destructor clears up whatever had been made by then. The destructor also shuts
 * down SDL as a whole, so anything else that uses SDL has to finish before the window goes.
 */
#include "Engine/Devices/Window.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Printf.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 BytesPerPixel = 3;
constexpr FPixelSize SmallestSize{64, 64};

// Without a display SDL falls back to drivers that show nothing. Those count only when they were asked for.
bool HasDisplay()
{
    // The driver's name is null until video has started, so this may be called only after SDL_Init
    // has succeeded.
    const std::string_view Driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (Driver != "offscreen" && Driver != "dummy" && Driver != "evdev");
}

// SDL reads these attributes while it creates the window and context, so they must be set before
// both.
void DescribeContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr Channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(Channel, 8);
}

// The graphics driver holds on to some memory for good. Were it unloaded, the leak checker would count that as lost.
void KeepLibrariesLoaded()
{
#ifdef __SANITIZE_ADDRESS__
    // RTLD_NOLOAD loads nothing new: it only finds libraries already in the process, so that
    // RTLD_NODELETE can pin them.
    for (const link_map* Library = _r_debug.r_map; Library; Library = Library->l_next)
        dlopen(Library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}
} // namespace

bool FScreenshot::SavePng(const std::string& Path) const
{
    std::vector<uint8> File;
    const auto Append = [](void* Target, void* Bytes, int Count) {
        std::copy_n(static_cast<uint8*>(Bytes), Count, std::back_inserter(*static_cast<std::vector<uint8>*>(Target)));
    };
    // The encoder delivers its output in pieces, which are gathered in memory, so no file is
    // written when encoding fails. A stride of 0 means that the rows follow each other without
    // padding, as Capture stores them.
    return stbi_write_png_to_func(Append, &File, Size.Width, Size.Height, BytesPerPixel, Pixels.data(), 0) &&
           Files::SaveBytes(Path, File);
}

std::unique_ptr<FWindow> FWindow::Open(const std::string& Title, FPixelSize Size, std::string& OutError)
{
    // Must come before SDL_Init. Otherwise SDL catches SIGINT and SIGTERM and turns them into quit
    // events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Made before SDL starts, so that each early return below runs the destructor and with it
    // SDL_Quit.
    std::unique_ptr<FWindow> Window(new FWindow);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !HasDisplay())
    {
        OutError = "Cannot open a window: there is no display";
        return nullptr;
    }

    DescribeContext();
    Window->Handle = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Size.Width,
                                      Size.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    // Stays null when the window failed as well, so one check covers both failures.
    Window->Context = Window->Handle ? SDL_GL_CreateContext(Window->Handle) : nullptr;
    if (!Window->Context)
    {
        OutError = Printf("Cannot open a window with OpenGL 3.3: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(Window->Handle, SmallestSize.Width, SmallestSize.Height);
    return Window;
}

FWindow::~FWindow()
{
    // Has to come first, while the driver is still loaded.
    KeepLibrariesLoaded();
    if (Context)
        SDL_GL_DeleteContext(Context);
    if (Handle)
        SDL_DestroyWindow(Handle);
    SDL_Quit();
}

FPixelSize FWindow::GetSize() const
{
    FPixelSize Size;
    SDL_GL_GetDrawableSize(Handle, &Size.Width, &Size.Height);
    // In pixels, which on a high-density display can outnumber the window's own units. Never below
    // 1, so callers can divide by it.
    return {FMath::Max(Size.Width, 1), FMath::Max(Size.Height, 1)};
}

void FWindow::SetFullscreen(bool bFullscreen)
{
    SDL_SetWindowFullscreen(Handle, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void FWindow::SetVSync(bool bEnabled)
{
    SDL_GL_SetSwapInterval(bEnabled);
}

FScreenshot FWindow::Capture() const
{
    const FPixelSize Size = GetSize();
    const size_t RowBytes = Size.Width * BytesPerPixel;
    std::vector<uint8> Pixels(RowBytes * Size.Height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The default alignment of 4 would pad the rows: at a width of 65, 195 bytes would become 196
    // and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Size.Width, Size.Height, GL_RGB, GL_UNSIGNED_BYTE, Pixels.data());

    // Upside down as read: a row at a time trades places with its mirror, through a spare row.
    std::vector<uint8> Spare(RowBytes);
    // Half the rows are enough. With a height of 5, rows 0 and 4 and rows 1 and 3 trade places,
    // and row 2 stays.
    for (int32 Row = 0; Row < Size.Height / 2; ++Row)
    {
        uint8* const Top = Pixels.data() + Row * RowBytes;
        uint8* const Bottom = Pixels.data() + (Size.Height - 1 - Row) * RowBytes;
        std::memcpy(Spare.data(), Top, RowBytes);
        std::memcpy(Top, Bottom, RowBytes);
        std::memcpy(Bottom, Spare.data(), RowBytes);
    }
    return {Size, std::move(Pixels)};
}

void FWindow::Present()
{
    // The back buffer's content is undefined after the swap, so Capture has to come before this.
    SDL_GL_SwapWindow(Handle);
}
