/* The yardstick of the first frame: a bare SDL window of 1024 x 768 with a renderer (SDL's
 * choice, or SDL_RENDER_DRIVER's) and one present. Prints how long after the process started
 * (to the kernel's clock tick, as quillory --profile counts it) the present returned. */
#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double seconds_since_process_start(void) {
    char text[1024] = {0};
    FILE* stat = fopen("/proc/self/stat", "r");
    if (!stat) return -1;
    size_t read = fread(text, 1, sizeof text - 1, stat);
    fclose(stat);
    text[read] = 0;
    char* field = strrchr(text, ')');
    if (!field) return -1;
    unsigned long long ticks = 0;
    for (int number = 3; number <= 22; ++number) {
        field = strchr(field + 1, ' ');
        if (!field) return -1;
    }
    sscanf(field + 1, "%llu", &ticks);
    struct timespec boot;
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return (double)boot.tv_sec + (double)boot.tv_nsec * 1e-9 - (double)ticks / (double)sysconf(_SC_CLK_TCK);
}

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    printf("bare window: the first present %.0f ms after the process started\n", seconds_since_process_start() * 1000);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
