// What the HTTP client adds to a frame: one Poll with nothing to do, and one while an
// exchange with a local HTTPS server is in flight (the server drips its answer slowly).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/ImageDecode.h"
#include "tests/servers/TestPictures.h"
#include "tests/servers/TestServers.h"

namespace rt {
namespace {

void BM_PollIdle(benchmark::State& state) {
    HttpClient client;
    for (auto _ : state) client.Poll();
}

void BM_PollInFlight(benchmark::State& state) {
    TestHttpsServer server;
    server.server().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&server](size_t, httplib::DataSink& sink) {
            server.Nap(0.5);
            return !server.Stopping() && sink.write("x", 1);
        });
    });
    server.Start();
    HttpClient client;
    HttpRequest request;
    request.url = server.Url("/slow");
    request.caFile = server.CaFile();
    request.lowSpeedBytes = 1;
    bool done = false;
    client.Get(request, [&](const HttpResponse&) { done = true; });
    // Past the handshake, so the frames measured are those of a waiting exchange.
    for (int i = 0; i < 200; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) client.Poll();
    if (done || client.InFlight() != 1) state.SkipWithError("the exchange ended early");
}

// The one frame that takes the picture in: the check and the decode of the largest allowed
// size (noise, so nothing about it is cheap).
void BM_DecodeLargestPicture(benchmark::State& state) {
    std::string png = TestPng(1024, 1024);
    for (auto _ : state) {
        Image image;
        std::string error;
        if (!DecodeImage(png, 1024, 1024, image, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}

BENCHMARK(BM_PollIdle);
BENCHMARK(BM_DecodeLargestPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollInFlight)->Iterations(20000);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
