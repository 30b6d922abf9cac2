"""Starts the real quinbar-host (QUINBAR_HOST) and speaks to it through an independent BSON library."""
import json
import os
import resource
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
sys.path.insert(0, str(EXAMPLES))
from client import Connection  # noqa: E402

HOST = os.environ["QUINBAR_HOST"]
SUCCESS = {"id": 0, "message": ""}


class Client(Connection):
    def __init__(self, address):
        super().__init__(address)
        self.kept = []

    def wait_for(self, wanted):
        """The first message, kept or new, that `wanted` accepts."""
        while not any(map(wanted, self.kept)):
            self.kept.append(self.receive())
        message = next(filter(wanted, self.kept))
        self.kept.remove(message)
        return message

    def answer(self, seq, status=0):
        message = self.wait_for(lambda message: message.get("seq") == seq)
        assert message["status"] == status, message
        return message["body"]

    def call(self, function, /, **param):
        return self.answer(self.send(function, **param))

    def push(self, func):
        return self.wait_for(lambda message: message["body"].get("func") == func)["body"]


class GatewayTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.config = json.loads((EXAMPLES / "host.json").read_text())
        self.config.update(listenAddress="127.0.0.1:0", quoteIntervalMs=20)

    def command(self):
        (self.folder / "host.json").write_text(json.dumps(self.config))
        return [HOST, "--config", "host.json"]

    def start(self):
        """Unless the test kills it, the host must in the end exit with 0 on SIGTERM, which a sanitizer's report spoils."""
        log = self.enterContext(open(self.folder / "log", "a"))
        self.host = host = self.enterContext(
            subprocess.Popen(self.command(), cwd=self.folder, env={}, stdout=subprocess.PIPE, stderr=log, text=True))
        self.addCleanup(lambda: host.poll() == -signal.SIGKILL or self.stop(host, signal.SIGTERM))
        ready = host.stdout.readline()
        self.assertRegex(ready, r"^listening on 127\.0\.0\.1:[1-9]\d*\n$", self.log())
        self.address = ready.split()[-1]

    def stop(self, host, signal_number):
        host.send_signal(signal_number)
        self.assertEqual(host.wait(60), 0, self.log()[-5000:])

    def log(self):
        return (self.folder / "log").read_text(errors="replace")

    def connect(self):
        client = Client(self.address)
        self.addCleanup(client.close)
        return client

    def refusal(self, command):
        result = subprocess.run(command, cwd=self.folder, capture_output=True, text=True, timeout=60)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual((result.stdout, len(result.stderr.splitlines())), ("", 1), result.stderr)
        return result.stderr

    def ok(self, answer):
        self.assertEqual(answer["error"], SUCCESS)
        return answer


class Clients(GatewayTest):
    def ctp_session(self, user_type, end_texts):
        self.config["user"]["userType"] = user_type
        self.start()
        client, bystander = self.connect(), self.connect()
        self.assertEqual(bystander.call("testConnection", text="hello", document={}), {"ok": True})
        self.assertEqual(self.ok(client.call("ReqUserLogin"))["tradingDay"], "20270104")
        ids = dict(brokerId="9999", userId="1003")
        login = self.ok(client.call("login", **ids))["response"]

        def order(ref, **changes):
            fields = dict(instrumentCode="IF2703", priceType=11, price=4000, volume=2)
            seq = client.send("orderFromDll", request={"OrderRef": ref},
                              order={**fields, "interfaceIdRef": f"9999____1003&{ref}&77", **changes})
            for _ in range(2 if user_type == 90 else 1):
                self.ok(client.answer(seq))

        def expect(func, **fields):
            report = client.push(func)["param"]["param"]
            self.assertEqual({name: report[name] for name in fields}, fields)
            return report

        def expect_end(ref, text):
            end = client.push("OnErrRtnOrderInsert")
            self.assertEqual((end["param"], end["error"]), ({"OrderRef": ref}, {"error": dict(ErrorID=200, ErrorMsg=text)}))

        own = dict(InvestorID="1003", RequestID=77, FrontID=login["frontId"], SessionID=login["sessionId"])
        order("1")
        expect("OnRtnOrder", OrderRef="1", OrderStatus=ord("3"), **own)
        expect("OnRtnTrade", OrderRef="1", Price=4000, Volume=2)
        expect("OnRtnOrder", OrderRef="1", OrderStatus=ord("0"), VolumeTraded=2, VolumeTotal=0)
        expect_end("1", end_texts[0])

        order("2", price=3000)
        resting = expect("OnRtnOrder", OrderRef="2", OrderStatus=ord("3"))
        self.ok(client.call("cancelFromDll", reference="9999____1003&2"))
        expect("OnRtnOrder", OrderRef="2", OrderStatus=ord("5"))
        expect_end("2", end_texts[1])
        self.assertNotEqual(client.call("cancelFromDll", orderSysId=resting["OrderSysID"])["error"]["id"], 0)
        expect("OnErrRtnOrderAction", OrderRef="2", **own)

        order("3", operationType=3, volume=3)
        expect("OnErrRtnOrderInsert", OrderRef="3", RequestID=77)
        expect_end("3", end_texts[2])

        for query_type, field, values in [(0, "OrderRef", ["1", "2", "3"]), (1, "Volume", [2]), (4, "Volume", [2]),
                                          (5, "Available", [250000]), (6, "TodayPosition", [2])]:
            datas = self.ok(client.call("queryFromDll", queryType=query_type, **ids))["result"]["datas"]
            self.assertEqual([data[field] for data in datas], values)
        self.assertEqual(client.call("login", **ids)["response"]["maxOrderRef"], "4")

        raw = client.call("requestRaw", function="ReqAuthenticate", param={"AuthCode": "hunter2"}, requestId=9)
        self.assertEqual((raw["ok"], raw["result"]["param"]), (True, {"AuthCode": "hunter2"}))
        self.assertEqual(bystander.push("ReqAuthenticate"), dict(
            tag=login["connectionTag"], func="ReqAuthenticate", param={}, error={}, requestId=9, isLast=True))
        self.assertEqual(bystander.kept, [])
        self.assertNotIn("hunter2", self.log())
        self.assertIn("[外部指令] 撤销指令, 指令编号为2", self.log())

    def test_ctp_client_on_the_command_route(self):
        self.ctp_session(90, ["委托已完成", "委托被撤销", "委托被拒绝"])

    def test_ctp_client_on_the_task_route(self):
        self.ctp_session(200, ["done", "cancelled", "refused"])

    def test_one_clients_hedge_flag_cannot_blind_another(self):
        self.start()
        sender, other = self.connect(), self.connect()
        ids = dict(brokerId="9999", userId="1001")
        for client in sender, other:
            self.ok(client.call("login", **ids))
        order = dict(accountName="futures", market="SHFE", instrumentCode="rb2705", priceType=11, price=3000, volume=1,
                     interfaceIdRef="9999____1001&1&1")

        placed = []
        for function, flag, reported in [  # None: refused
                ("orderFromDll", 200, None), ("orderFromDll", -1, None), ("orderFromDll", 256 + ord("1"), None),
                ("orderFromDll", ord("3"), "3"), ("orderFromDll", 0, ""),
                ("trade", 128, None), ("trade", 255, None), ("trade", -256, None), ("trade", 127, "\x7f"),
                ("placeCommands", 200, "1")]:
            with self.subTest(function=function, flag=flag):
                seq = sender.send(function, order={**order, "hedgeFlag": flag})
                if reported is None:
                    self.assertEqual(sender.answer(seq, status=1), {"errmsg": "bad argument: hedgeFlag"})
                else:
                    self.ok(sender.answer(seq))
                    self.assertEqual(other.push("OnRtnOrder")["param"]["param"]["CombHedgeFlag"], reported)
                    placed.append(reported)
                orders = self.ok(other.call("queryFromDll", queryType=0, **ids))["result"]["datas"]
                self.assertEqual([data["CombHedgeFlag"] for data in orders], placed)
                self.assertEqual(other.kept, [])

    def test_quotes_repeat(self):
        self.start()
        client = self.connect()
        self.assertEqual(client.call("subPrice", codes=["SH.600000"]), {"errors": [SUCCESS]})
        for _ in range(3):
            quote = client.wait_for(lambda message: message.get("push") == "pushDepthMarketData")["body"]
            self.assertEqual((quote["market"], quote["instrumentCode"], quote["quotePrice"]), ("SH", "600000", 10.5))
        self.assertEqual(client.call("unsubPrice", codes=["SH.600000"]), {"errors": [SUCCESS]})

    def test_strategy_program(self):
        self.config["user"]["userType"] = 200
        self.start()
        client = self.connect()

        def holding(account, market):
            return self.ok(client.call("holding", accountName=account, market=market))["total"]

        order = dict(accountName="futures", market="shfe", instrumentCode="rb2705", priceType=5, volume=7)
        self.ok(client.call("trade", order={**order, "orderType": 1}))
        self.assertEqual([holding("1001", "SHFE"), holding("1002", "SHFE")], [5, 2])
        self.assertEqual(self.ok(client.call("cash", brokerType=1, accountName="1002"))["funds"], 500000)

        self.ok(client.call("trade", order={**order, "price": 3000}))
        self.ok(client.call("cancel", taskNumber="2"))
        self.assertEqual(client.call("cancel", taskNumber="2")["error"]["id"], -2)

        self.assertEqual(holding("2001", "SH"), 200)
        for _ in range(2):
            self.ok(client.call("removePortfolio", portfolioKeyNumber=1, portfolioKeyText="banks"))
        self.assertEqual(holding("2001", "SH"), 0)
        self.assertEqual(len(client.call("queryOrder", brokerType=2, groupName="stocks")["records"]), 1)
        self.assertEqual(client.call("placeCommands", order=order)["error"]["message"], "[交易API指令] 下单，用户无此权限")

    def test_trade_api_program(self):
        self.start()
        client = self.connect()

        def place(price):
            order = dict(accountName="futures", instrumentCode="rb2705", priceType=11, price=price, volume=4)
            return self.ok(client.call("placeCommands", order=order))["commandId"]

        def status(command_id):
            return self.ok(client.call("queryComands", commandId=command_id))["command"]["status"]

        filled, resting = place(3500), place(3000)
        self.assertEqual([status(filled), status(resting)], [4, 2])
        self.ok(client.call("cancleCommands", commandId=resting))
        self.assertEqual(status(resting), 3)

        for query, field, values in [("queryOrder", "volumeTraded", [3, 0, 1, 0]), ("queryDeal", "volume", [3, 1]),
                                     ("queryPositionStatic", "position", [3, 1]),
                                     ("queryAccountDetail", "available", [1000000, 500000])]:
            records = self.ok(client.call(query, brokerType=1, groupName="futures"))["records"]
            self.assertEqual([record[field] for record in records], values)

    def test_the_example_runs_twice_and_says_when_nothing_listens(self):
        self.start()
        example = [EXAMPLES / "client.py", self.address]
        for run, filled in enumerate([1, 3], start=1):
            output = subprocess.check_output(example, text=True, timeout=60)
            for line in [f"order {filled} is filled", f"order {filled + 1} is cancelled", f"rb2705: {run} held"]:
                self.assertIn(line, output)
        self.stop(self.host, signal.SIGINT)
        self.assertIn("Nothing listens", self.refusal(example))


class Program(GatewayTest):
    def test_login_numbers_survive_a_kill_and_a_damaged_file_stops_the_start(self):
        for expected in [1, 2, 3]:
            self.start()
            login = self.connect().call("login", brokerId="9999", userId="1001")["response"]
            self.assertEqual((login["frontId"], login["sessionId"]), (expected, expected))
            self.host.kill()
            self.host.wait()

        state_file = next((self.folder / "state").iterdir())
        damaged = state_file.read_bytes()[:-1]
        state_file.write_bytes(damaged)
        self.assertIn(state_file.name, self.refusal(self.command()))
        self.assertEqual(state_file.read_bytes(), damaged)

    def test_a_bad_configuration_names_the_file_and_the_key(self):
        good = json.dumps(self.config)
        for key, value in [("listenAdress", ""), ("listenAddress", "localhost"), ("logLevel", "loud"),
                           ("tradingDay", "20271301"), ("quoteIntervalMs", 0), ("user.userType", "90"),
                           ("user.name", ""), ("accounts[1].brokerType", 3), ("accounts[1].accountId", "1001"),
                           ("accounts[0].brokerId", None), ("groups[0].members[1].account", "1000"),
                           ("groups[0].members[0].weight", -1), ("instruments", {}),
                           ("portfolios[0].positions[0].account", "nobody"),
                           ("portfolios[0].positions[0].instrumentCode", "600001")]:
            with self.subTest(key):
                self.config = parent = json.loads(good)
                *path, name = key.replace("]", "").replace("[", ".").split(".")
                for part in path:
                    parent = parent[int(part) if part.isdigit() else part]
                parent[name] = value
                self.assertIn(f"host.json: {key}: ", self.refusal(self.command()))

        (self.folder / "broken.json").write_text("{\n,}")
        self.assertIn("broken.json: line 2", self.refusal([HOST, "--config", "broken.json"]))
        self.assertIn("missing.json", self.refusal([HOST, "--config", "missing.json"]))
        self.assertIn("--help", self.refusal([HOST]))
        self.assertIn("--config FILE", subprocess.check_output([HOST, "--help"], text=True))

    def test_a_state_folder_or_an_address_in_use_is_refused(self):
        self.start()
        self.assertIn("is using this stateDir", self.refusal(self.command()))
        self.config["listenAddress"] = self.address
        self.assertIn(f"{self.address}: Address already in use", self.refusal(self.command()))

    def test_connections_are_cheap_and_leave_nothing_behind(self):
        _, most = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(most, 4096), most))
        self.config["logLevel"] = "warn"
        self.start()
        process = Path(f"/proc/{self.host.pid}")

        def resident_bytes():
            return int((process / "statm").read_text().split()[1]) * resource.getpagesize()

        def descriptors():
            return len(os.listdir(process / "fd"))

        descriptors_before, bytes_before = descriptors(), resident_bytes()
        idle = [self.connect() for _ in range(1000)]
        for client in idle:
            client.call("testConnection")
        if "san.so" not in (process / "maps").read_text():  # a sanitizer's own memory would be counted too
            self.assertLess(resident_bytes() - bytes_before, 32 << 20)
        for client in idle:
            client.close()

        for number in range(10000):
            client = Client(self.address)
            if number % 2:  # a reset in place of a goodbye
                client.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            if number % 100 == 99:
                client.call("testConnection")
            client.close()
        deadline = time.monotonic() + 60
        while descriptors() != descriptors_before and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertEqual(descriptors(), descriptors_before)


if __name__ == "__main__":
    unittest.main()
