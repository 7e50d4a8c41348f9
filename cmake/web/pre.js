// Runs before the game starts in the page. The address's parameters become the game's flags
// (?autoplay&seed=3&frames=600 is --autoplay --seed 3 --frames 600); the data folder is kept in
// IndexedDB; at exit the run report goes to the console and, for the browser test, back to the server.
(function () {
  var params = new URLSearchParams(location.search);
  // Flags with a value, and flags alone. Paths are the page's business, not the address's.
  var valued = ["seed", "frames", "fixed-dt", "size", "scene", "level", "runs", "ad-fill", "ad-latency",
                "ad-watch", "ad-show-fail", "ad-init-delay", "clock-offset"];
  var alone = ["autoplay", "offscreen", "uncapped", "headless", "summary"];
  var args = [];
  alone.forEach(function (name) { if (params.has(name)) args.push("--" + name); });
  valued.forEach(function (name) { if (params.has(name)) args.push("--" + name, params.get(name)); });
  var reportPath = "/tmp/tindrel-report.json";
  var shotPath = "/tmp/tindrel-shot.png";
  args.push("--report", reportPath);
  if (params.has("screenshot")) args.push("--screenshot", shotPath);
  Module["arguments"] = args;

  // Where the browser test collects what the run left (the page's own server).
  var collect = params.get("collect");
  function send(name, body) {
    if (!collect) return Promise.resolve();
    return fetch(collect + "?" + name, { method: "POST", body: body }).catch(function () {});
  }

  // Served by ./play --web beside the page: the configuration the local leaderboard service runs with,
  // copied into the data folder on first start (a configuration the player has is kept).
  function copyLeaderboardConfig(then) {
    var folder = "/data/tindrel", path = folder + "/leaderboard.json";
    if (FS.analyzePath(path).exists) return then();
    fetch("leaderboard.json", { cache: "no-store" }).then(function (answer) {
      return answer.ok ? answer.text() : null;
    }).then(function (text) {
      if (text) {
        if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
        FS.writeFile(path, text);
      }
    }).catch(function () {}).then(then);
  }

  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    ENV["TINDREL_ASSETS"] = "/assets";
    ENV["XDG_DATA_HOME"] = "/data";
    ENV["XDG_CACHE_HOME"] = "/tmp/cache";
    // The data folder is kept in IndexedDB. The settings store's SQLite syncs its file at every commit,
    // and there (Asyncify) a sync writes the folder to IndexedDB and waits until it is written: a
    // commit the game has made is in IndexedDB.
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("tindrel-data");
    FS.syncfs(true, function (err) {
      if (err) console.warn("tindrel: the saved data could not be read from IndexedDB: " + err);
      copyLeaderboardConfig(function () { removeRunDependency("tindrel-data"); });
    });
  }]);

  // Once, when the game has returned from main (or exited): the report to the console and to the test.
  var finished = false;
  function finish(status) {
    if (finished) return;
    finished = true;
    var report = "";
    try { report = FS.readFile(reportPath, { encoding: "utf8" }); } catch (e) {}
    console.log("tindrel-report " + report.trim());
    console.log("tindrel-exit " + status);
    var shot = null;
    try { shot = FS.readFile(shotPath); } catch (e) {}
    var done = send("report", report);
    if (shot) done = done.then(function () { return send("screenshot", shot); });
    done.then(function () { return send("exit", String(status)); });
  }
  Module["onExit"] = finish;
  // main pauses at every frame (Asyncify), so its first return to the page is not its end: the end
  // comes when the last pause is over, with main's status.
  Module["postRun"] = (Module["postRun"] || []).concat([function () {
    if (typeof Asyncify === "undefined" || !Asyncify.currData) return;
    Asyncify.whenDone().then(function (status) {
      finish(status);
      exit(status);
    });
  }]);

  // A crash ends the run as well: the test sees it at once instead of waiting.
  Module["onAbort"] = function (what) {
    console.log("tindrel-exit abort " + what);
    send("exit", "abort: " + what);
  };

  // Browsers start sound only after the player's first touch, click or key.
  ["pointerdown", "touchstart", "keydown"].forEach(function (kind) {
    window.addEventListener(kind, function () {
      if (typeof SDL2 !== "undefined" && SDL2.audioContext && SDL2.audioContext.state === "suspended")
        SDL2.audioContext.resume();
    }, { capture: true });
  });
})();
