/* The yardstick of a screen at rest: a bare SDL window of 1024 x 768 drawn into its own surface (as
 * quillory's software renderer draws), 60 frames a second, paced as quillory's window loop paces
 * them (a wait for events of whole milliseconds up to each frame's time, the events taken), each
 * frame copying PIXELS pixels back from a kept picture in RECTS squares that move and presenting
 * only those squares. What it costs is what any such program pays here to show that many changed
 * pixels a frame, before drawing anything over them.
 *
 *   bare_frames PIXELS RECTS SECONDS      runs for SECONDS, then prints the frames it presented */
#include <SDL.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWidth = 1024, kHeight = 768, kMostRects = 256 };

static double now_seconds(void) {
    return (double)SDL_GetPerformanceCounter() / (double)SDL_GetPerformanceFrequency();
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: bare_frames PIXELS RECTS SECONDS\n");
        return 2;
    }
    const long pixels = atol(argv[1]);
    const int rects = atoi(argv[2]);
    const double seconds = atof(argv[3]);
    if (pixels < 0 || rects < 1 || rects > kMostRects || seconds <= 0) return 2;
    int side = (int)lround(sqrt((double)pixels / rects));
    if (side < 1) side = 1;
    if (side > kHeight) side = kHeight;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare frames", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
    /* One pixel spare: each other frame copies from one pixel on, so that the pixels change. */
    Uint32* kept = malloc(sizeof(Uint32) * (kWidth * kHeight + 1));
    if (!surface || !kept || surface->format->BytesPerPixel != 4) return 1;
    for (int i = 0; i <= kWidth * kHeight; ++i) kept[i] = 0xFF000000u | (Uint32)i * 2654435761u;

    SDL_Rect squares[kMostRects];
    const double interval = 1.0 / 60.0, tolerance = 0.0005, end = now_seconds() + seconds;
    double due = 0.0;
    int frames = 0;
    for (int quit = 0; !quit;) {
        /* The wait fetches the window system's events; a frame already due fetches them itself. */
        const double left = due - now_seconds();
        if (left > tolerance)
            SDL_WaitEventTimeout(NULL, (int)ceil(left * 1000.0));
        else
            SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            quit = quit || event.type == SDL_QUIT;
        const double began = now_seconds();
        if (quit || began >= end) break;
        due = (began >= due - tolerance && began < due + interval ? due : began) + interval;
        for (int r = 0; r < rects; ++r) {
            const int x = (r * 97 + frames) % (kWidth - side + 1),
                      y = (r * 53 + frames / 2) % (kHeight - side + 1);
            squares[r] = (SDL_Rect){x, y, side, side};
            for (int row = y; row < y + side; ++row)
                memcpy((Uint8*)surface->pixels + (size_t)row * surface->pitch + (size_t)x * 4,
                       kept + (size_t)row * kWidth + x + (frames & 1), (size_t)side * 4);
        }
        SDL_UpdateWindowSurfaceRects(window, squares, rects);
        ++frames;
    }
    printf("bare frames: %d frames of %d squares of %d x %d pixels in %.0f s\n", frames, rects, side, side,
           seconds);
    free(kept);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
