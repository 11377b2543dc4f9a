/*
 * Opens and closes an SDL window with an OpenGL context. The constructor goes through video
 * start-up, screen check, window and context in turn, and stops at the first failure with error_
 * set and the later members left null. The destructor undoes just the steps that were reached. The
 * size queries and Swap pass window_ straight to SDL, so they are meant for a window that opened.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::window {

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kDepthBits = 24;

// SDL falls back to drivers without a screen when no display answers; those count as none, unless
// asked for by name (SDL_VIDEODRIVER).
bool ShowsOnAScreen() {
    // Null until the video subsystem is started, so both callers start it first.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string name = driver;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver counts as a screen; with the variable unset it
    // does not.
    return (name != "offscreen" && name != "dummy") || (asked != nullptr && name == asked);
}

} // namespace

bool Window::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const bool any = ShowsOnAScreen() && SDL_GetNumVideoDisplays() > 0;
    // SDL counts subsystem starts, so this undoes only the start above and leaves the video of an
    // open window running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

Window::Window(const WindowSettings& settings) {
    // Touches arrive as touches only; the mouse is turned into a finger by the input bridge instead.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display: ") + SDL_GetError();
        return;
    }
    // Set before the next early return, so the destructor balances the start even when no window
    // follows.
    videoStarted_ = true;
    if (!ShowsOnAScreen()) {
        error_ = std::string("no display (only SDL's ") + SDL_GetCurrentVideoDriver() + " driver)";
        return;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // A refused swap interval is only logged; the window still counts as open.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info("Window: no vertical sync; frames are paced by the clock");
    }
}

Window::~Window() {
    // Torn down in reverse order of creation: context, window, then video.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last user of SDL lets it go entirely (its message-bus connection included).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::PointSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine::window
