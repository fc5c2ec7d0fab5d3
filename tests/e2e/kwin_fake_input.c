/* Input for KWin through its fake-input protocol, which KWin feeds through its input stack as a device's:
   global shortcuts see it as a key pressed on a keyboard.
   Usage: kwin_fake_input key CODE   presses and releases the key of this evdev code (62 is F4) */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input* fake_input;
static uint32_t fake_input_version;

static void announced(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        fake_input_version = version < 4 ? version : 4;
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fake_input_version);
    }
}

static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {announced, withdrawn};

int main(int argc, char** argv) {
    if (argc != 3 || strcmp(argv[1], "key") != 0) {
        fprintf(stderr, "usage: %s key CODE\n", argv[0]);
        return 2;
    }
    const uint32_t code = (uint32_t)strtoul(argv[2], NULL, 10);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display to connect to\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    /* Keys came with version 4. */
    if (!fake_input || fake_input_version < 4) {
        fprintf(stderr, "the compositor offers no fake input with keys\n");
        return 1;
    }
    /* KWin takes input only from a client that said who it is. */
    org_kde_kwin_fake_input_authenticate(fake_input, "qinghe-toolbox e2e", "end-to-end test input");
    org_kde_kwin_fake_input_keyboard_key(fake_input, code, 1);
    wl_display_roundtrip(display);
    /* held about as long as a finger taps a key */
    nanosleep(&(struct timespec){0, 100 * 1000 * 1000}, NULL);
    org_kde_kwin_fake_input_keyboard_key(fake_input, code, 0);
    const int sent = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return sent ? 0 : 1;
}
