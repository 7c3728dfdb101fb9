// Key events in headless Chromium give exactly the desktop's codes: every browser press of
// tests/display/ports/common/key_presses.tsv, the table the SDL backend's tests read too.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { echoed, keyboard, openGame, testsDir, webBuild } from "./support.mjs";

const unescape = (field) => field === "-" ? null
  : field.replace(/\\x([0-9A-Fa-f]{2})|\\([rtb])/g, (_, hex, c) =>
      hex ? String.fromCharCode(parseInt(hex, 16)) : { r: "\r", t: "\t", b: "\b" }[c]);

const presses = readFileSync(join(testsDir, "display", "ports", "common", "key_presses.tsv"), "utf8").split("\n")
  .filter((line) => line && !line.startsWith("#"))
  .map((line) => {
    const [name, backends, code, modifiers, key, , codes] = line.split("\t");
    return { name, web: backends !== "sdl", code, key: unescape(key),
             modifiers: modifiers === "-" ? [] : modifiers.split(" "),
             codes: codes === "-" ? [] : codes.split(" ").map(Number) };
  })
  .filter((p) => p.web);

// The keys held for each modifier, pressed before the key and released after it. AltGr as
// Windows browsers report it: left Ctrl and right Alt.
const held = {
  shift: [{ code: "ShiftLeft", key: "Shift", bit: "shift" }],
  ctrl: [{ code: "ControlLeft", key: "Control", bit: "ctrl" }],
  rctrl: [{ code: "ControlRight", key: "Control", bit: "ctrl" }],
  alt: [{ code: "AltLeft", key: "Alt", bit: "alt" }],
  ralt: [{ code: "AltRight", key: "Alt", bit: "alt" }],
  altgr: [{ code: "ControlLeft", key: "Control", bit: "ctrl" }, { code: "AltRight", key: "AltGraph", bit: "alt" }],
  num: [],
};

// The echo prints nothing for a press that gives no code; this press ends each case.
const end = { code: "F9", key: "F9" };
const endCodes = [0, 67];

const fixture = servedBrowser(join(webBuild, "tasti_eco"));

test("each press gives the desktop's codes", async () => {
  assert.ok(presses.length >= 50, "the table of presses was not read whole");
  const page = await openGame(fixture.browser, fixture.server.url);
  const keys = await keyboard(page);
  for (const press of presses) {
    await page.evaluate(() => { window.lines.length = 0; });
    const down = press.modifiers.flatMap((m) => held[m]);
    let modifiers = 0;
    for (const key of down) {
      modifiers |= keys.modifierBits[key.bit];
      await keys.down({ ...key, modifiers });
    }
    const event = { code: press.code, key: press.key, modifiers };
    if (press.modifiers.includes("altgr")) {
      // The protocol cannot set AltGraph's state: the page's own event, as Windows sends it.
      await page.evaluate(({ code, key }) => window.dispatchEvent(new KeyboardEvent("keydown", {
        code, key, ctrlKey: true, altKey: true, modifierAltGraph: true, bubbles: true })), event);
    } else {
      await keys.press(event);
    }
    for (const key of down.reverse()) {
      modifiers &= ~keys.modifierBits[key.bit];
      await keys.up({ ...key, modifiers });
    }
    await keys.press(end);
    await page.waitForFunction((tail) => window.lines.slice(-2).join(" ") === tail,
                               endCodes.map((c) => `key ${c}`).join(" "));
    const codes = echoed(await page.evaluate(() => window.lines));
    assert.deepEqual(codes.slice(0, -endCodes.length), press.codes, press.name);
  }
  await page.close();
});
