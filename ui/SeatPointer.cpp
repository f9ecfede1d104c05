#include "ui/SeatPointer.h"

#include <GLFW/glfw3.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>
#include <vector>
#endif

namespace {

#if defined(__linux__)

struct SeatsSeen {
    std::vector<wl_seat*> seats;
    bool pointer = false;
};

void OnSeatCapabilities(void* data, wl_seat* /*seat*/, uint32_t capabilities)
{
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0) {
        static_cast<SeatsSeen*>(data)->pointer = true;
    }
}

void OnSeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}

const wl_seat_listener seatListener = {OnSeatCapabilities, OnSeatName};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, wl_seat_interface.name) != 0) {
        return;
    }
    // Version 1 sends the capabilities, all that is asked here.
    auto* seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (seat != nullptr) {
        static_cast<SeatsSeen*>(data)->seats.push_back(seat);
        wl_seat_add_listener(seat, &seatListener, data);
    }
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

// GLFW's connection when it runs on Wayland, else nullptr. The X11 build of
// 3.3 has no glfwGetWaylandDisplay; 3.4 has it in every build, and there it is
// asked only on the Wayland platform, since elsewhere it reports an error.
wl_display* GlfwWaylandDisplay()
{
    using GetDisplay = wl_display* (*)();
    using GetPlatform = int (*)();
    const auto getDisplay = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "glfwGetWaylandDisplay"));
    if (getDisplay == nullptr) {
        return nullptr;
    }
    int major = 0, minor = 0, revision = 0;
    glfwGetVersion(&major, &minor, &revision);
    if (major > 3 || (major == 3 && minor >= 4)) {
        const int waylandPlatform = 0x00060003;  // GLFW_PLATFORM_WAYLAND
        const auto getPlatform = reinterpret_cast<GetPlatform>(dlsym(RTLD_DEFAULT, "glfwGetPlatform"));
        if (getPlatform == nullptr || getPlatform() != waylandPlatform) {
            return nullptr;
        }
    }
    return getDisplay();
}

bool AskSeats(wl_display* display)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    if (queue == nullptr) {
        return false;
    }
    // The registry is made through a wrapper on the private queue, so that
    // its events can never be dispatched on GLFW's queue.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (wrapper == nullptr) {
        wl_event_queue_destroy(queue);
        return false;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    SeatsSeen seen;
    bool answered = false;
    if (registry != nullptr) {
        wl_registry_add_listener(registry, &registryListener, &seen);
        // The first round trip brings the globals (the seats bound), the
        // second their capabilities.
        answered = wl_display_roundtrip_queue(display, queue) >= 0 && wl_display_roundtrip_queue(display, queue) >= 0;
    }
    for (wl_seat* seat : seen.seats) {
        wl_seat_destroy(seat);
    }
    if (registry != nullptr) {
        wl_registry_destroy(registry);
    }
    wl_event_queue_destroy(queue);
    // Unanswered: the connection is gone, and with it any cursor to make.
    return answered && seen.pointer;
}

bool AskSeatHasPointer()
{
    wl_display* display = GlfwWaylandDisplay();
    return display == nullptr || AskSeats(display);
}

#else

bool AskSeatHasPointer()
{
    return true;  // only Wayland seats come without a pointer
}

#endif

}  // namespace

bool SeatHasPointer()
{
    static const bool hasPointer = AskSeatHasPointer();
    return hasPointer;
}
