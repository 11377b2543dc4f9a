/*
 * Wraps Dear ImGui with its SDL2 and OpenGL 3 backends. The constructor creates the context before
 * the backends that live in it, and the destructor undoes this in reverse. Feed takes the window's
 * events and flips the shown state, which Draw checks before building a frame.
 */
#include "engine/window/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/window/Window.h"

namespace engine::window {

namespace {

constexpr float kMilliseconds = 1000.0f;

} // namespace

DevOverlay::DevOverlay(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Nothing of the overlay is kept between runs.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::Feed(const SDL_Event& event) {
    // A held key sends repeated key-downs; skipping them makes one press switch once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        shown_ = !shown_;
    }
    // ImGui sees events even while hidden, so its mouse and key state is current when it is shown.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // Key events are never held back from the game.
    return shown_ && pointer && ImGui::GetIO().WantCaptureMouse;
}

void DevOverlay::Draw(const FrameStats& stats) {
    if (!shown_) {
        return;
    }
    // The backends go first, as ImGui::NewFrame uses the display size and frame time set by the
    // SDL one.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Development", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // 0.02 seconds prints as 20.00 ms (50 fps); a zero frame time prints 0 fps instead of dividing
    // by it.
    ImGui::Text("frame %.2f ms (%.0f fps)", stats.frameSeconds * kMilliseconds,
                stats.frameSeconds > 0.0f ? 1.0f / stats.frameSeconds : 0.0f);
    ImGui::Text("draw list %.3f ms", stats.drawListSeconds * kMilliseconds);
    ImGui::Text("renderers %d, culled %d", stats.renderers, stats.culled);
    ImGui::Text("draw calls %d, mesh buffers %d", stats.drawCalls, stats.meshBuffers);
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine::window
