// The built-in pages' shared part: reading a page's query, showing a site's embed player
// or the message in its place, and writing a local Flash movie's markup. Values from a
// query are only ever set as attribute values or as text; nothing from a query is parsed
// as markup or run as script.
var PageKit = (function () {
    "use strict";

    var FLASH_CLASS_ID = "clsid:D27CDB6E-AE6D-11cf-96B8-444553540000";
    var FLASH_TYPE = "application/x-shockwave-flash";

    // The text after the first "?" of an address; the whole address when it has none.
    function queryText(address) {
        var at = address.indexOf("?");
        return at < 0 ? address : address.substring(at + 1);
    }

    // The pieces between "&" that hold "=" after their first character, named by the text
    // before the first "=", valued by the rest as it stands. A later piece of the same
    // name replaces an earlier one.
    function readQuery(address) {
        var values = new Map();
        queryText(address).split("&").forEach(function (piece) {
            var equals = piece.indexOf("=");
            if (equals > 0) {
                values.set(piece.substring(0, equals), piece.substring(equals + 1));
            }
        });
        return values;
    }

    // A query value for showing: the engine percent-encodes what it cannot put into an
    // address as it is (other characters, spaces), so decode that; text that is not
    // UTF-8 percent-encoding is decoded byte by byte.
    function displayText(value) {
        try {
            return decodeURIComponent(value);
        } catch (e) {
            return unescape(value);
        }
    }

    function isWebAddress(address) {
        return /^https?:\/\//i.test(address);
    }

    // A Flash movie as SWFObject 1.x writes it, without the player version check: the
    // markup is always written.
    function Movie(swf, id, width, height, version, background) {
        this.swf = swf;
        this.id = id;
        this.width = width;
        this.height = height;
        this.version = version;
        this.variables = new Map();
        this.params = new Map([["quality", "high"], ["bgcolor", background]]);
    }

    Movie.prototype.addVariable = function (name, value) {
        this.variables.set(name, String(value));
    };

    Movie.prototype.addParam = function (name, value) {
        this.params.set(name, String(value));
    };

    // [name, value] pairs, in order.
    Movie.prototype.addVariables = function (pairs) {
        pairs.forEach(function (pair) {
            this.addVariable(pair[0], pair[1]);
        }, this);
    };

    Movie.prototype.addParams = function (pairs) {
        pairs.forEach(function (pair) {
            this.addParam(pair[0], pair[1]);
        }, this);
    };

    // "name=value" pairs joined by "&", in the order they were added.
    Movie.prototype.variablePairs = function () {
        var pairs = [];
        this.variables.forEach(function (value, name) {
            pairs.push(name + "=" + value);
        });
        return pairs.join("&");
    };

    function hasFlashPlugin() {
        var type = navigator.mimeTypes && navigator.mimeTypes[FLASH_TYPE];
        return !!(type && type.enabledPlugin);
    }

    function addParamElement(object, name, value) {
        var param = document.createElement("param");
        param.setAttribute("name", name);
        param.setAttribute("value", value);
        object.appendChild(param);
    }

    // An embed element where a Flash plug-in is known, else the object element.
    Movie.prototype.element = function () {
        var pairs = this.variablePairs();
        var movie;
        if (hasFlashPlugin()) {
            movie = document.createElement("embed");
            movie.setAttribute("type", FLASH_TYPE);
            movie.setAttribute("src", this.swf);
            movie.setAttribute("name", this.id);
            this.params.forEach(function (value, name) {
                movie.setAttribute(name, value);
            });
            if (pairs) {
                movie.setAttribute("flashvars", pairs);
            }
        } else {
            movie = document.createElement("object");
            movie.setAttribute("classid", FLASH_CLASS_ID);
            addParamElement(movie, "movie", this.swf);
            this.params.forEach(function (value, name) {
                addParamElement(movie, name, value);
            });
            if (pairs) {
                addParamElement(movie, "flashvars", pairs);
            }
        }
        movie.setAttribute("id", this.id);
        movie.setAttribute("width", this.width);
        movie.setAttribute("height", this.height);
        return movie;
    };

    Movie.prototype.write = function (elementId) {
        var target = document.getElementById(elementId);
        while (target.firstChild) {
            target.removeChild(target.firstChild);
        }
        target.appendChild(this.element());
    };

    // A link that opens its web address in a new window: the program hands it to the
    // desktop's browser, as the engine does not leave a built-in page by itself.
    function opensOutside(link, address) {
        link.setAttribute("href", address);
        link.setAttribute("target", "_blank");
        link.addEventListener("click", function (event) {
            var handlers = window.webkit && window.webkit.messageHandlers;
            if (handlers && handlers.openOutside) {
                event.preventDefault();
                handlers.openOutside.postMessage(address);
            }
        });
    }

    // The site's embed player for the page's video, filling the element: the program puts
    // its address into the page's data-embed attribute when it serves the page (an
    // address form it does not know leaves it without one). The program watches the embed
    // page's load and calls embedFailed when it fails.
    function showEmbed(elementId) {
        var address = document.documentElement.getAttribute("data-embed") || "";
        var target = document.getElementById(elementId);
        if (!isWebAddress(address)) {
            showPlayMessage(target, "unknown");
            finish();
            return;
        }
        var frame = document.createElement("iframe");
        frame.id = "embed";
        frame.className = "embed";
        frame.setAttribute("allow", "autoplay; fullscreen");
        frame.setAttribute("allowfullscreen", "true");
        frame.setAttribute("scrolling", "no");
        frame.setAttribute("src", address);
        target.appendChild(frame);
        window.focus();
        finish();
    }

    var failureTexts = {
        unknown: "播放页认不出这个视频的播放地址。",
        network: "视频网站没有应答，可能是网络不通或代理设置不对。",
        status: "视频网站拒绝了播放请求（HTTP {status}）。"
    };

    // The message in place of a player that cannot play: what happened and what the user can
    // do instead. reason: "unknown", "network" or an HTTP status number.
    function showPlayMessage(target, reason) {
        while (target.firstChild) {
            target.removeChild(target.firstChild);
        }
        var status = Number(reason);
        var box = document.createElement("div");
        box.id = "playmessage";
        appendText(box, "h1", "这个视频不能在窗口里播放");
        appendText(box, "p", status > 0 ? failureTexts.status.replace("{status}", String(status))
                                        : (failureTexts[reason] || failureTexts.network)).id = "reason";
        var actions = document.createElement("p");
        actions.id = "actions";
        var player = document.documentElement.getAttribute("data-external-player") || "";
        var external = commandButton(actions, "external", "用外部播放器播放");
        if (player === "" || player.charAt(0) === "{") {
            external.disabled = true;
            external.title = "需要先安装外部播放器 mpv（Debian 软件包 mpv 和 yt-dlp）";
        }
        commandButton(actions, "openPage", "打开原网页");
        box.appendChild(actions);
        target.appendChild(box);
        document.documentElement.setAttribute("data-play", "failed");
    }

    // A button that hands its command to the program's player view.
    function commandButton(parent, command, text) {
        var button = appendText(parent, "button", text);
        button.id = command;
        button.addEventListener("click", function () {
            var handlers = window.webkit && window.webkit.messageHandlers;
            if (handlers && handlers.playerCommand) {
                handlers.playerCommand.postMessage(command);
            }
        });
        return button;
    }

    // Called by the program when the embed page did not load (reason: "network" or the
    // HTTP status); the player's place shows the message instead.
    function embedFailed(reason) {
        var frame = document.getElementById("embed");
        if (frame) {
            showPlayMessage(frame.parentNode, reason);
        }
    }

    // Marks the page's own work as done (what it wrote, or that it writes nothing).
    function finish() {
        document.documentElement.setAttribute("data-page", "done");
    }

    // Appends to parent an element with the given text (as text) and returns it.
    function appendText(parent, tag, text) {
        var element = document.createElement(tag);
        element.textContent = text;
        parent.appendChild(element);
        return element;
    }

    return {
        queryText: queryText,
        readQuery: readQuery,
        displayText: displayText,
        isWebAddress: isWebAddress,
        Movie: Movie,
        showEmbed: showEmbed,
        showPlayMessage: showPlayMessage,
        embedFailed: embedFailed,
        finish: finish,
        opensOutside: opensOutside,
        appendText: appendText
    };
}());
